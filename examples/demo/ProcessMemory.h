#pragma once

#include <optional>
#include <string>

namespace demo {

// This process's memory as the kernel reports it in /proc/self/status.
struct ProcessMemory {
  long peakKb = 0;      // VmHWM: the high-water mark of the resident set
  long residentKb = 0;  // VmRSS

  // Nothing where /proc/self/status is missing or lacks either line.
  static std::optional<ProcessMemory> read();
  // The fields' own names, so that a script can read them: "VmHWM 12345 kB, VmRSS 12000 kB".
  std::string describe() const;
};

}  // namespace demo
