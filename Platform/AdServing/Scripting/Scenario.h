#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/Foundation/Result.h"

namespace platform::adserving {

// A script for the stand-in read from a JSON scenario file (README, "Ad-serving scenario files"):
// per ad unit and format, what its loads do. Anything the file gets wrong is refused with a
// ScenarioFileError naming the line and the key.
class Scenario {
 public:
  struct Unit {
    std::string adUnitId;
    AdFormat format = AdFormat::banner;
    std::vector<ScriptedLoad> loads;
  };

  static Result<Scenario> read(std::string_view text);
  // A file that cannot be read fails with the platform's file error.
  static Result<Scenario> readFile(const std::filesystem::path& path);

  const std::vector<Unit>& units() const { return units_; }

 private:
  std::vector<Unit> units_;
};

}  // namespace platform::adserving
