#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "Platform/Foundation/Result.h"

namespace platform {
namespace testing {
class TemporaryAppRoot;
}

// The one directory under which this app's platform state lives, as an app container does on a
// device. The host (or the demo, or a test) chooses it before the first use of the SDK.
//
//   <root>/Bundle/Info.plist                      the main bundle: Info.plist and resources
//   <root>/Bundle/<resource files>
//   <root>/Library/Preferences/standard.plist     the standard user defaults (binary plist)
//   <root>/Library/Caches/                        the Caches directory of the user domain
//   <root>/Device.plist                           the device's persisted identifiers
//
// Bundle::main(), UserDefaults::standard() and Device::current() belong to the root in force:
// setting a root, even the same one again, gives fresh objects that read their state from disk
// (a new launch of the app).
class AppDataRoot {
 public:
  // Makes `root` and the layout's directories if missing. On failure the root in force is kept.
  static Result<void> set(const std::filesystem::path& root);
  // Nothing before a root was set.
  static std::optional<std::filesystem::path> path();

  // The layout under the root in force (nothing without a root), or under a given root.
  static std::optional<std::filesystem::path> bundleDirectory();
  static std::optional<std::filesystem::path> defaultsFile();
  static std::optional<std::filesystem::path> cachesDirectory();
  static std::optional<std::filesystem::path> deviceFile();
  static std::filesystem::path bundleDirectory(const std::filesystem::path& root);
  static std::filesystem::path defaultsFile(const std::filesystem::path& root);
  static std::filesystem::path cachesDirectory(const std::filesystem::path& root);
  static std::filesystem::path deviceFile(const std::filesystem::path& root);

  // The root in force and a number that changes with every set.
  struct Snapshot {
    std::optional<std::filesystem::path> path;
    std::uint64_t generation = 0;
  };
  static Snapshot snapshot();

 private:
  friend class testing::TemporaryAppRoot;
  // Puts back an earlier root (or none) without touching the disk.
  static void restore(std::optional<std::filesystem::path> root);
};

}  // namespace platform
