// The lifecycle file of the marker folder; what decodes must encode and decode back to itself.
#include <cstddef>
#include <cstdint>

#include "Kivo/Telemetry/Internal/AppLifecycleEvent.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kivo::fuzz::decodeAndRoundTrip<kivo::AppLifecycleEvent>(data, size);
  return 0;
}
