#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/FileManager.h"
#include "tools/devserver/DevServer.h"

namespace bench {

// The local backend, started in this process with its files (app info, event store) in `directory`;
// a benchmark without its backend has nothing to measure, so a failure ends the run.
inline std::unique_ptr<devserver::DevServer> startLocalBackend(const std::filesystem::path& directory,
                                                               std::string_view appKey, std::string_view appInfo) {
  const auto appInfoFile = directory / "app-info.json";
  if (!platform::FileManager::writeAtomically(appInfoFile, platform::bytesOf(appInfo))) std::abort();
  devserver::DevServerOptions options;
  options.appKey = std::string(appKey);
  options.appInfoFile = appInfoFile;
  options.databaseFile = directory / "events.db";
  auto server = std::make_unique<devserver::DevServer>(std::move(options));
  if (!server->start()) std::abort();
  return server;
}

}  // namespace bench
