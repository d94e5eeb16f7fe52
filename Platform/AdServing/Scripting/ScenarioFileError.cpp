#include "Platform/AdServing/Scripting/ScenarioFileError.h"

namespace platform::adserving {

ScenarioFileError::ScenarioFileError(Code code, std::size_t line, std::string key, std::string reason)
    : code_(code), line_(line), key_(std::move(key)), reason_(std::move(reason)) {}

std::string ScenarioFileError::localizedDescription() const {
  std::string text = "Scenario file line " + std::to_string(line_);
  if (!key_.empty()) text += ", key " + key_;
  return text + ": " + reason_;
}

}  // namespace platform::adserving
