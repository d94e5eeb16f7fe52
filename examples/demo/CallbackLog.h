#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Kivo/Values/KivoAdInfo.h"

namespace demo {

// Every callback the host's ads made, printed as it arrives with the time since the step began
// and the thread it came on, and counted by name for the end of the demo.
class CallbackLog {
 public:
  // A new step: times are counted from now.
  void restartClock();
  // Prints and counts one callback.
  void note(std::string_view name, std::string_view detail = "");
  // Prints one callback as `name` and counts it as `countedAs`: a delegate method that stands for
  // one of the listener's callbacks, whose name the waits and the agreement count.
  void note(std::string_view name, std::string_view detail, std::string_view countedAs);
  std::size_t count(std::string_view name) const;
  // A condition that holds once `more` further `name` callbacks than now have come.
  std::function<bool()> heardMore(std::string_view name, std::size_t more = 1) const;
  // Callbacks that came off the main thread.
  std::size_t offMainThread() const;

  // "interstitial demo-interstitial, latency 650 ms": the ad info a callback was given.
  static std::string describe(const std::optional<kivo::KivoAdInfo>& adInfo);
  static std::string describe(std::string_view adFormat, std::string_view adUnitId, std::optional<double> latency);

 private:
  mutable std::mutex mutex_;
  double start_ = 0;
  std::map<std::string, std::size_t, std::less<>> counts_;
  std::size_t offMainThread_ = 0;
};

}  // namespace demo
