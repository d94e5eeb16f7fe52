/*
 * Finds files relative to the running executable instead of the working directory, so the demo can
 * be started from anywhere.
 */
#include "examples/demo/DemoResources.h"

#include <system_error>

#include "Platform/Foundation/FileManager.h"
#include "examples/demo/DemoError.h"

namespace demo::DemoResources {

platform::Result<std::filesystem::path> executable() {
  std::error_code error;
  // On Linux this link names the running program's file, however it was started.
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return demoError("cannot find this executable through /proc/self/exe: " + error.message());
  return path;
}

platform::Result<platform::Bytes> read(std::string_view name) {
  auto program = executable();
  if (!program) return program.error();
  // For /x/kivo-demo and the name a.json this gives /x/config/a.json.
  const std::filesystem::path file = program->parent_path() / "config" / name;
  auto contents = platform::FileManager::contents(file);
  if (!contents)
    return demoError("the demo's " + std::string(name) + " is missing beside the executable (" + file.string() +
                     "): build the kivo-demo target again");
  return contents;
}

}  // namespace demo::DemoResources
