#include "tests/Support/LocalBackend.h"

#include <fstream>
#include <utility>

#include "tools/devserver/DevServerOptions.h"

namespace kivo::testing {

std::unique_ptr<devserver::DevServer> makeLocalBackend(const std::filesystem::path& directory, std::string appKey,
                                                       std::string_view appInfo) {
  devserver::DevServerOptions options;
  options.appKey = std::move(appKey);
  options.appInfoFile = directory / "app-info.json";
  options.databaseFile = directory / "events.db";
  std::ofstream(options.appInfoFile, std::ios::binary) << appInfo;
  return std::make_unique<devserver::DevServer>(std::move(options));
}

platform::Result<std::shared_ptr<devserver::EventStore>> openLocalBackendEvents(
    const std::filesystem::path& directory) {
  return devserver::EventStore::open(directory / "events.db", devserver::EventStore::Access::readOnly);
}

}  // namespace kivo::testing
