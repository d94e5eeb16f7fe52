#pragma once

#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline double statusMB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024;  // kB
  }
  return 0;
}

// The process's resident memory now, and its peak since the last resetPeakResident().
inline double residentMB() { return statusMB("VmRSS"); }
inline double peakResidentMB() { return statusMB("VmHWM"); }
inline void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench
