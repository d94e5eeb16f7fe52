// A crash-marker flag file; what decodes must encode and decode back to itself, and become an
// event payload that can be uploaded, as the previous-run report makes one of every marker it reads.
#include <cstddef>
#include <cstdint>

#include "Kivo/Telemetry/Internal/CrashMarkerInfo.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "RecordRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (auto marker = kivo::fuzz::decodeAndRoundTrip<kivo::CrashMarkerInfo>(data, size)) {
    FUZZ_CHECK(platform::writeJson(kivo::CrashMarkerStore::crashEventPayload(*marker)));
  }
  return 0;
}
