#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Foundation/Result.h"

namespace kivoconfig {

// `kivo-config encrypt` (readable JSON to the configuration file) or `decrypt` (the reverse, to check one).
struct ConvertCommand {
  enum class Direction { encrypt, decrypt };
  Direction direction = Direction::encrypt;
  std::string appKey;
  std::filesystem::path input;
  std::optional<std::filesystem::path> output;  // standard output when absent
};

struct HelpCommand {};

using Command = std::variant<ConvertCommand, HelpCommand>;

// The arguments after the program name.
platform::Result<Command> parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace kivoconfig
