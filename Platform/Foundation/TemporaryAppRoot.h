#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "Platform/Foundation/PlistValue.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Foundation/Result.h"

namespace platform::testing {

// Tests only. A fresh, uniquely named app-data root in the temporary directory, in force while this
// object lives; the earlier root (or none) comes back and the directory is deleted at destruction.
// Stops the process if the directory cannot be made.
class TemporaryAppRoot {
 public:
  TemporaryAppRoot();
  ~TemporaryAppRoot();
  TemporaryAppRoot(const TemporaryAppRoot&) = delete;
  TemporaryAppRoot& operator=(const TemporaryAppRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path bundleDirectory() const;
  std::filesystem::path cachesDirectory() const;
  std::filesystem::path defaultsFile() const;

  // Puts Info.plist or a resource file into the main bundle. Bundle::main() reads Info.plist when
  // first asked for, so write it before that, or relaunch().
  Result<void> writeInfoPlist(const PlistDictionary& info, PropertyListFormat format = PropertyListFormat::xml) const;
  Result<void> writeResource(std::string_view fileName, std::span<const std::uint8_t> bytes) const;

  // Sets the same root again: the main bundle, the standard defaults and the device are made anew
  // from what is on disk, as at the next launch of the app.
  void relaunch() const;

 private:
  std::optional<std::filesystem::path> previous_;
  std::filesystem::path path_;
};

}  // namespace platform::testing
