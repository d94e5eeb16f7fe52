#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Result.h"

namespace demo {

struct DemoOptions {
  std::optional<std::filesystem::path> appRoot;  // a host's prepared app root instead of a fresh one
  std::optional<std::string> backend;            // a running backend instead of the embedded one
  std::optional<std::filesystem::path> caFile;   // trusted beside the system's roots (devserver --https)
  std::optional<std::filesystem::path> out;      // where the pictures of the view formats go
  bool reportMemory = false;                     // peak and resident memory: start-up, formats
  bool secondLaunch = false;                     // the demo's own re-execution as the app's next launch
  bool help = false;
};

// The arguments after the program name.
platform::Result<DemoOptions> parseDemoOptions(const std::vector<std::string>& arguments);
std::string demoUsageText();
// The options part of the usage text, which every demo host shares, and the exit statuses.
std::string demoOptionsText();

}  // namespace demo
