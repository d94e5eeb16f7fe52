// The "/sdk/init" reply; what decodes must survive the cache form, which drops the SDK configuration.
#include <cstddef>
#include <cstdint>

#include "Kivo/Core/KivoAppInfo.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivo::fuzz::decodeAndRoundTrip<kivo::KivoAppInfo>(data, size, [](kivo::KivoAppInfo info) {
    info.sdkConfig.reset();
    return info;
  });
  return 0;
}
