// A crash-marker flag file; what decodes must encode and decode back to itself.
#include <cstddef>
#include <cstdint>

#include "Kivo/Telemetry/CrashMarkerInfo.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivo::fuzz::decodeAndRoundTrip<kivo::CrashMarkerInfo>(data, size);
  return 0;
}
