#include "examples/demo/ProcessMemory.h"

#include <fstream>
#include <sstream>

namespace demo {

std::optional<ProcessMemory> ProcessMemory::read() {
  std::ifstream status("/proc/self/status");
  std::optional<long> peak, resident;
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    long kilobytes = 0;
    if (!(fields >> name >> kilobytes)) continue;
    if (name == "VmHWM:") peak = kilobytes;
    if (name == "VmRSS:") resident = kilobytes;
  }
  if (!peak || !resident) return std::nullopt;
  return ProcessMemory{*peak, *resident};
}

std::string ProcessMemory::describe() const {
  return "VmHWM " + std::to_string(peakKb) + " kB, VmRSS " + std::to_string(residentKb) + " kB";
}

}  // namespace demo
