#pragma once

#include <string_view>

#include "Kivo/Values/KivoLogLevel.h"

namespace kivo {

// The SDK's one log writer: "[KIVO] HH:mm:ss.SSS LEVEL message" in local time on standard output.
// Callable from any thread.
class KivoLogger {
 public:
  // The process-wide level; it starts at off.
  static KivoLogLevel currentLevel();
  static void setCurrentLevel(KivoLogLevel level);

  static void log(std::string_view message, KivoLogLevel level) {
    // A line passed at `off` still needs logging switched on; the threshold folds at the call site,
    // so a dropped line costs one comparison.
    const KivoLogLevel threshold = level == KivoLogLevel::off ? KivoLogLevel::error : level;
    if (currentLevel() < threshold) return;
    write(message, level);
  }

 private:
  static void write(std::string_view message, KivoLogLevel level);
};

}  // namespace kivo
