#include "examples/demo/CallbackLog.h"

#include <cstdio>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "examples/demo/DemoOutput.h"

namespace demo {

void CallbackLog::restartClock() {
  std::lock_guard lock(mutex_);
  start_ = platform::Clock::current().monotonicNow();
}

void CallbackLog::note(std::string_view name, std::string_view detail) { note(name, detail, name); }

void CallbackLog::note(std::string_view name, std::string_view detail, std::string_view countedAs) {
  const bool onMain = platform::isMainThread();
  std::lock_guard lock(mutex_);
  if (!onMain) ++offMainThread_;
  ++counts_[std::string(countedAs)];
  char line[160];
  std::snprintf(line, sizeof line, "%+7.3f s  %-11s  %-15.*s ", platform::Clock::current().monotonicNow() - start_,
                onMain ? "main thread" : "background", static_cast<int>(name.size()), name.data());
  output::block(std::string(line) + std::string(detail));
}

std::size_t CallbackLog::count(std::string_view name) const {
  std::lock_guard lock(mutex_);
  const auto found = counts_.find(name);
  return found == counts_.end() ? 0 : found->second;
}

std::function<bool()> CallbackLog::heardMore(std::string_view name, std::size_t more) const {
  const std::size_t target = count(name) + more;
  return [this, name = std::string(name), target] { return count(name) >= target; };
}

std::size_t CallbackLog::offMainThread() const {
  std::lock_guard lock(mutex_);
  return offMainThread_;
}

std::string CallbackLog::describe(const std::optional<kivo::KivoAdInfo>& adInfo) {
  if (!adInfo) return "no ad info";
  return describe(rawValue(adInfo->adFormat), adInfo->adUnitId, adInfo->latency);
}

std::string CallbackLog::describe(std::string_view adFormat, std::string_view adUnitId, std::optional<double> latency) {
  std::string text = std::string(adFormat) + " " + std::string(adUnitId);
  if (latency) {
    char milliseconds[48];
    std::snprintf(milliseconds, sizeof milliseconds, ", latency %g ms", *latency);
    text += milliseconds;
  }
  return text;
}

}  // namespace demo
