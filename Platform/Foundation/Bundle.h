#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/KeyedValues.h"
#include "Platform/Foundation/PlistValue.h"

namespace platform {

// An app bundle: a directory with an Info.plist (XML or binary) and resource files. Immutable once
// made; a missing or unreadable Info.plist gives an empty info dictionary.
class Bundle : public KeyedValues<Bundle> {
 public:
  // The bundle of the app-data root in force, read when first asked for after the root was set.
  // Without a root: a bundle with no info and no resources.
  static std::shared_ptr<const Bundle> main();

  // Reads `directory`/Info.plist now; an empty path is the bundle without anything.
  explicit Bundle(std::filesystem::path directory);

  const std::filesystem::path& bundlePath() const { return directory_; }
  const PlistDictionary& infoDictionary() const { return info_; }
  // Info.plist value under `key` of any kind; typed getters come from KeyedValues.
  std::optional<PlistValue> object(const std::string& key) const;

  // `name` + "." + `extension` (or `name` alone for an empty extension) directly in the bundle
  // directory, when it exists. A name that would leave the directory ('/', ".", "..") finds nothing.
  std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view extension) const;

 private:
  std::filesystem::path directory_;
  PlistDictionary info_;
};

}  // namespace platform
