#pragma once

#include <filesystem>
#include <string>

#include "Platform/Foundation/Result.h"

namespace devserver {

// The app info file as it is now, byte for byte. Anything but a regular file is refused before it
// is opened: opening a FIFO, say, would block until something writes to it.
platform::Result<std::string> readAppInfoFile(const std::filesystem::path& file);

}  // namespace devserver
