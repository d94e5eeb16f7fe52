#pragma once

#include <string>
#include <string_view>

#include "Kivo/Values/KivoLogLevel.h"

namespace kivo {

// The SDK's one log writer: "[KIVO] HH:mm:ss.SSS LEVEL message" in local time on standard output.
// Callable from any thread.
class KivoLogger {
 public:
  // The process-wide level; it starts at off. Raising it also writes the lines kept by
  // logOrKeep() that it now lets through.
  static KivoLogLevel currentLevel();
  static void setCurrentLevel(KivoLogLevel level);

  static void log(std::string_view message, KivoLogLevel level) {
    if (shows(level)) write(message, level);
  }

  // As log(), but a line the level drops is kept and written once the level lets it through: for
  // what goes wrong before a host can have turned logging on (the SDK is built before its level
  // can be set).
  static void logOrKeep(std::string message, KivoLogLevel level);

 private:
  static bool shows(KivoLogLevel level) {
    // A line passed at `off` still needs logging switched on; the threshold folds at the call site,
    // so a dropped line costs one comparison.
    const KivoLogLevel threshold = level == KivoLogLevel::off ? KivoLogLevel::error : level;
    return currentLevel() >= threshold;
  }
  static void write(std::string_view message, KivoLogLevel level);
};

}  // namespace kivo
