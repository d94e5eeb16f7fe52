#pragma once

#include <string>
#include <vector>

#include "Kivo/Values/KivoLogLevel.h"

namespace kivo::testing {

// Captures standard output, where the SDK's log lines go, from construction until lines() or the
// end of the object. One capture at a time; the logger's level stays the caller's business.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Ends the capture (on the first call) and returns every line written during it. A whole log line
  // comes without its "[KIVO] HH:mm:ss.SSS " prefix, as "LEVEL message"; anything else is kept as
  // written, so stray output still shows in a check.
  const std::vector<std::string>& lines();

  // The messages of the log lines at `level`, in order.
  std::vector<std::string> messages(KivoLogLevel level);

 private:
  bool capturing_ = true;
  std::vector<std::string> lines_;
  std::vector<bool> isLogLine_;  // per line: it had the prefix
};

}  // namespace kivo::testing
