#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"

// The endless steps of the marker-writer child, which a test kills at random points: the same
// sequence in the child that runs it and in the test that checks what it left. Records change
// length from step to step (some beyond a page), so a torn or mixed record would show.
namespace kivo::testing::markerWriter {

// The text a step's marker carries: its step number, then filler of a length the number decides.
inline std::string networkPhase(std::uint64_t step) {
  return "step " + std::to_string(step) + ":" + std::string((step * 7919) % 5000, 'n');
}
inline std::string callbackUnit(std::uint64_t step) {
  return "unit-" + std::to_string(step) + std::string((step * 104729) % 600, 'u');
}

// Step 4k records the network marker, 4k+1 the callback marker, 4k+2 removes the callback marker,
// and 4k+3 removes the network marker for even k only, so network markers also replace each other.
inline void run(std::uint64_t step) {
  switch (step % 4) {
    case 0:
      CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::adNetworkInit,
                                         CheckpointMetadata{CheckpointMetadata::AdNetworkInit{networkPhase(step)}});
      break;
    case 1:
      CrashMarkerStore::recordAdCallbackCheckpoint(
          "onAdClicked", KivoAdInfoInternal::make(KivoAdFormat::banner, callbackUnit(step), 1.5, "AdMob"));
      break;
    case 2:
      CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::adCallback);
      break;
    default:
      if ((step / 4) % 2 == 0) CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::adNetworkInit);
  }
}

// What the two flag files hold once the first `steps` steps are done: the network phase and the
// callback's unit, none where no marker is.
struct Expected {
  std::optional<std::string> networkPhase;
  std::optional<std::string> callbackUnit;
};

inline Expected after(std::uint64_t steps) {
  Expected expected;
  for (std::uint64_t step = 0; step < steps; ++step) {
    switch (step % 4) {
      case 0:
        expected.networkPhase = markerWriter::networkPhase(step);
        break;
      case 1:
        expected.callbackUnit = markerWriter::callbackUnit(step);
        break;
      case 2:
        expected.callbackUnit.reset();
        break;
      default:
        if ((step / 4) % 2 == 0) expected.networkPhase.reset();
    }
  }
  return expected;
}

}  // namespace kivo::testing::markerWriter
