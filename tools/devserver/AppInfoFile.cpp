/*
 * Reads the app info file whole, or returns an error naming it; a missing file, a non-regular one
 * and a failed read all end in the same message.
 */
#include "tools/devserver/AppInfoFile.h"

#include "Platform/Foundation/FileManager.h"
#include "tools/devserver/DevServerError.h"

namespace devserver {

platform::Result<std::string> readAppInfoFile(const std::filesystem::path& file) {
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    if (auto bytes = platform::FileManager::contents(file)) return platform::stringOf(bytes.value());
  }
  return devServerError("cannot read the app info file " + file.string());
}

}  // namespace devserver
