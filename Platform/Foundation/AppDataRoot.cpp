#include "Platform/Foundation/AppDataRoot.h"

#include <mutex>
#include <system_error>

#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/FileManager.h"

namespace platform {
namespace {

struct State {
  std::mutex mutex;
  std::optional<std::filesystem::path> root;
  std::uint64_t generation = 0;
};

State& state() {
  static State* shared = new State();  // never destroyed: read by threads that outlive main()
  return *shared;
}

void assign(std::optional<std::filesystem::path> root) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.root = std::move(root);
  ++s.generation;
}

std::optional<std::filesystem::path> ofCurrent(std::filesystem::path (*layout)(const std::filesystem::path&)) {
  auto root = AppDataRoot::path();
  if (!root) return std::nullopt;
  return layout(*root);
}

}  // namespace

Result<void> AppDataRoot::set(const std::filesystem::path& root) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(root, error);
  if (error) return makeFileError(FileAccess::writing, error.value(), root);
  absolute = absolute.lexically_normal();
  for (const auto& directory :
       {bundleDirectory(absolute), defaultsFile(absolute).parent_path(), cachesDirectory(absolute)}) {
    if (auto made = FileManager::createDirectory(directory, true); !made) return made;
  }
  assign(absolute);
  return {};
}

void AppDataRoot::restore(std::optional<std::filesystem::path> root) { assign(std::move(root)); }

std::optional<std::filesystem::path> AppDataRoot::path() { return snapshot().path; }

AppDataRoot::Snapshot AppDataRoot::snapshot() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return {s.root, s.generation};
}

std::filesystem::path AppDataRoot::bundleDirectory(const std::filesystem::path& root) { return root / "Bundle"; }
std::filesystem::path AppDataRoot::defaultsFile(const std::filesystem::path& root) {
  return root / "Library" / "Preferences" / "standard.plist";
}
std::filesystem::path AppDataRoot::cachesDirectory(const std::filesystem::path& root) {
  return root / "Library" / "Caches";
}
std::filesystem::path AppDataRoot::deviceFile(const std::filesystem::path& root) { return root / "Device.plist"; }

std::optional<std::filesystem::path> AppDataRoot::bundleDirectory() { return ofCurrent(bundleDirectory); }
std::optional<std::filesystem::path> AppDataRoot::defaultsFile() { return ofCurrent(defaultsFile); }
std::optional<std::filesystem::path> AppDataRoot::cachesDirectory() { return ofCurrent(cachesDirectory); }
std::optional<std::filesystem::path> AppDataRoot::deviceFile() { return ofCurrent(deviceFile); }

}  // namespace platform
