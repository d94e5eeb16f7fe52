#pragma once

#include <filesystem>
#include <string_view>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"

// Where the demo finds itself and its readable configuration files.
namespace demo::DemoResources {

// This executable: the demo starts it again as the app's next launch.
platform::Result<std::filesystem::path> executable();

// A file of examples/demo/config, which the build copies beside the executable.
platform::Result<platform::Bytes> read(std::string_view name);

}  // namespace demo::DemoResources
