#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Foundation/KeyedValues.h"
#include "Platform/Foundation/PlistValue.h"
#include "Platform/Foundation/Result.h"

namespace platform {

// Key-value settings kept in a binary plist file. Safe to use from any thread. Every change
// rewrites the whole file atomically; a failed write is reported and the change stays in memory.
// Setting the value a key already holds is no change, unless an earlier write failed.
// A missing or corrupt file reads as empty and is left as it is until the next change.
class UserDefaults : public KeyedValues<UserDefaults> {
 public:
  // The defaults of the app-data root in force (<root>/Library/Preferences/standard.plist),
  // read when first asked for after the root was set. Without a root they live in memory only.
  static std::shared_ptr<UserDefaults> standard();

  // Reads `file` now; without a file nothing is persisted.
  explicit UserDefaults(std::optional<std::filesystem::path> file);

  // The value under `key` of any kind; typed getters come from KeyedValues.
  std::optional<PlistValue> object(const std::string& key) const;
  Result<void> set(const std::string& key, PlistValue value);
  // Removing an absent key changes nothing and writes nothing.
  Result<void> remove(const std::string& key);
  // Rewrites the text under `key` where it lies, then writes the file: `rewrite` gets that text
  // (empty when the key holds none, or a value of another kind) and writes the new one into it, so
  // that a large value (the event backlog) is not made anew beside the old one. It runs under the
  // defaults' lock and must not use them. When it returns false, the key holds what the file holds.
  Result<void> rewriteString(const std::string& key, const std::function<bool(std::string& text)>& rewrite);

 private:
  Result<void> persist();  // with mutex_ held

  const std::optional<std::filesystem::path> file_;
  mutable std::mutex mutex_;
  PlistDictionary values_;
  bool unsaved_ = false;  // the file lags behind values_ after a failed write
};

}  // namespace platform
