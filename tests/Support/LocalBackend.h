#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Foundation/Result.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/EventStore.h"

namespace kivo::testing {

// A test's local development backend, in-process on an ephemeral port, with its files in a directory
// of the test's: "app-info.json", the reply it serves, written here from `appInfo`, and "events.db".
// Not started yet: the caller starts it and checks the start.
std::unique_ptr<devserver::DevServer> makeLocalBackend(const std::filesystem::path& directory, std::string appKey,
                                                       std::string_view appInfo);

// The event database of the local backend in `directory`, opened read-only.
platform::Result<std::shared_ptr<devserver::EventStore>> openLocalBackendEvents(const std::filesystem::path& directory);

}  // namespace kivo::testing
