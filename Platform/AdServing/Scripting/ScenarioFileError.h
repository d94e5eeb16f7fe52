#pragma once

#include <cstddef>
#include <string>

#include "Platform/Foundation/Error.h"

namespace platform::adserving {

// Why a scenario file was refused, and where: the line (from 1) and the key path in the file
// ("units[0].loads[1].latency"; empty for the file as a whole).
class ScenarioFileError final : public Error {
 public:
  static constexpr const char* kDomain = "AdServingScenarioErrorDomain";
  enum Code : long { notJson = 1, badContent = 2 };

  ScenarioFileError(Code code, std::size_t line, std::string key, std::string reason);

  std::size_t line() const { return line_; }
  const std::string& key() const { return key_; }
  const std::string& reason() const { return reason_; }

  std::string domain() const override { return kDomain; }
  long errorCode() const override { return code_; }
  // "Scenario file line 7, key units[0].loads[0].latency: <reason>"
  std::string localizedDescription() const override;

 private:
  Code code_;
  std::size_t line_;
  std::string key_;
  std::string reason_;
};

}  // namespace platform::adserving
