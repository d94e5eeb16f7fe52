// The "/sdk/init" reply; what decodes must survive the cache form, which drops the SDK configuration.
#include <cstddef>
#include <cstdint>

#include "AppInfoCacheForm.h"
#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivo::fuzz::decodeAndRoundTrip<kivo::KivoAppInfo>(data, size, kivo::fuzz::cacheFormOf);
  return 0;
}
