#include "Kivo/Values/Internal/KivoLogger.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace kivo {
namespace {

platform::ResettableAtomic<KivoLogLevel> currentLogLevel{KivoLogLevel::off};

// Lines waiting for a level that shows them. The level changes under the same lock, so a line is
// either written at once or found by the change that lets it through.
struct KeptLines {
  std::mutex mutex;
  std::vector<std::pair<std::string, KivoLogLevel>> lines;
};

KeptLines& keptLines() {
  static auto* kept = platform::ResetRegistry::keep(new KeptLines(), [](KeptLines& k) {
    std::lock_guard lock(k.mutex);
    k.lines.clear();
  });
  return *kept;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

// Wall-clock time as "HH:mm:ss.SSS" in the process's local time zone.
class LocalTimeFormatter {
 public:
  LocalTimeFormatter() { tzset(); }

  std::string format(double secondsSince1970) const {
    if (!std::isfinite(secondsSince1970)) secondsSince1970 = 0;
    // Whole microseconds first, so that a time such as x.045 is not shown as .044.
    const std::int64_t millis = floorDiv(std::llround(secondsSince1970 * 1e6), 1000);
    const std::int64_t seconds = floorDiv(millis, 1000);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis - seconds * 1000));
    return text;
  }
};

const LocalTimeFormatter& formatter() {
  static const LocalTimeFormatter* shared = new LocalTimeFormatter();  // never destroyed: any thread may log at exit
  return *shared;
}

}  // namespace

KivoLogLevel KivoLogger::currentLevel() { return currentLogLevel.load(std::memory_order_relaxed); }

void KivoLogger::setCurrentLevel(KivoLogLevel level) {
  KeptLines& kept = keptLines();
  std::lock_guard lock(kept.mutex);
  currentLogLevel.store(level, std::memory_order_relaxed);
  std::erase_if(kept.lines, [](const auto& line) {
    if (!shows(line.second)) return false;
    write(line.first, line.second);
    return true;
  });
}

void KivoLogger::logOrKeep(std::string message, KivoLogLevel level) {
  KeptLines& kept = keptLines();
  std::lock_guard lock(kept.mutex);
  if (shows(level)) {
    write(message, level);
  } else {
    kept.lines.emplace_back(std::move(message), level);
  }
}

void KivoLogger::write(std::string_view message, KivoLogLevel level) {
  const std::string time = formatter().format(platform::Clock::current().now());
  const std::string_view word = description(level);

  std::string line;
  line.reserve(7 + 12 + 2 + word.size() + message.size() + 1);
  line.append("[KIVO] ").append(time).append(" ").append(word).append(" ").append(message).append("\n");
  // One write per line keeps lines from concurrent threads whole.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace kivo
