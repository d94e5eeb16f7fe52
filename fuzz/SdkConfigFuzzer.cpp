// The saved SDK configuration, which decides at launch whether markers are written; what decodes must encode and decode
// back to itself.
#include <cstddef>
#include <cstdint>

#include "Kivo/Values/Internal/SdkConfig.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivo::fuzz::decodeAndRoundTrip<kivo::SdkConfig>(data, size);
  return 0;
}
