// The ad-serving scenario file: a refusal names a line of the text; what it accepts is in range.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/AdServing/Scripting/Scenario.h"
#include "Platform/AdServing/Scripting/ScenarioFileError.h"

namespace {

bool nonNegative(double value) { return std::isfinite(value) && value >= 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform::adserving;
  const auto text = kivo::fuzz::textOf(data, size);
  auto scenario = Scenario::read(text);
  if (!scenario) {
    auto error = platform::errorAs<ScenarioFileError>(scenario.error());
    FUZZ_CHECK(error);
    const auto lines = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    FUZZ_CHECK(error->line() >= 1 && error->line() <= lines);
    FUZZ_CHECK(!error->reason().empty());
    return 0;
  }
  for (const auto& unit : scenario->units()) {
    FUZZ_CHECK(!unit.adUnitId.empty() && !unit.loads.empty());
    for (const auto& load : unit.loads) {
      FUZZ_CHECK(nonNegative(load.latency.count()));
      for (const auto& entry : load.mediationChain) FUZZ_CHECK(nonNegative(entry.latency));
      for (const auto& event : load.events) FUZZ_CHECK(nonNegative(event.after.count()));
      if (const auto& icon = load.nativeAssets.icon) {
        FUZZ_CHECK(icon->width > 0 && icon->width <= 1024 && icon->height > 0 && icon->height <= 1024);
      }
      if (const auto& media = load.nativeAssets.media) FUZZ_CHECK(media->aspectRatio > 0);
    }
  }
  return 0;
}
