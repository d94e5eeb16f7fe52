#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "Platform/Foundation/Result.h"
#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/EventReport.h"

namespace devserver {

struct ServeCommand {
  DevServerOptions options;
};

// `devserver events`: the read-out of what arrived.
struct EventsCommand {
  std::filesystem::path databaseFile;
  std::size_t last = EventReport::kDefaultRecentLimit;
};

struct HelpCommand {};

using Command = std::variant<ServeCommand, EventsCommand, HelpCommand>;

// The arguments after the program name.
platform::Result<Command> parseCommandLine(const std::vector<std::string>& arguments);
std::string usageText();

}  // namespace devserver
