/*
 * Keeps a dictionary in memory as the working copy of one property-list file. The constructor
 * reads the file once, reads are then served from values_, and each change goes through persist(),
 * which writes the whole dictionary. One mutex covers both the map and the write, so files are
 * written in the order of the changes.
 */
#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Foundation/RootScoped.h"

namespace platform {
namespace {

PlistDictionary readValues(const std::optional<std::filesystem::path>& file) {
  return file ? PropertyListSerialization::readDictionary(*file) : PlistDictionary{};
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  // Allocated and never deleted, so calls during static destruction still find it. The lambda
  // captures nothing, as RootScoped takes a plain function pointer.
  static auto* scoped = new RootScoped<UserDefaults>([](const std::optional<std::filesystem::path>& root) {
    std::optional<std::filesystem::path> file;
    if (root) file = AppDataRoot::defaultsFile(*root);
    return std::make_shared<UserDefaults>(std::move(file));
  });
  return scoped->get();
}

// values_ is read from file_, not from the moved-out parameter; this relies on file_ being
// declared first in the class.
UserDefaults::UserDefaults(std::optional<std::filesystem::path> file)
    : file_(std::move(file)), values_(readValues(file_)) {}

std::optional<PlistValue> UserDefaults::object(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

Result<void> UserDefaults::set(const std::string& key, PlistValue value) {
  std::lock_guard lock(mutex_);
  // Most launches receive what they saved the last time: no write for that.
  const auto found = values_.find(key);
  // After a failed write even an equal value goes on to persist(), which gives the file another
  // chance to catch up.
  if (found != values_.end() && found->second == value && !unsaved_) return {};
  values_.insert_or_assign(key, std::move(value));
  return persist();
}

Result<void> UserDefaults::remove(const std::string& key) {
  std::lock_guard lock(mutex_);
  if (values_.erase(key) == 0) return {};
  return persist();
}

Result<void> UserDefaults::rewriteString(const std::string& key,
                                         const std::function<bool(std::string& text)>& rewrite) {
  std::lock_guard lock(mutex_);
  std::string text;
  if (const auto found = values_.find(key); found != values_.end()) {
    // The text is moved out, so until the rewrite ends the map entry no longer holds it.
    text = std::move(found->second).take<std::string>().value_or(std::string());
  }
  if (!rewrite(text)) {
    // The old text may be gone already: the file still has it (the file is written only below).
    PlistDictionary stored = readValues(file_);
    if (auto found = stored.find(key); found != stored.end()) {
      values_.insert_or_assign(key, std::move(found->second));
    } else {
      values_.erase(key);
    }
    return {};
  }
  values_.insert_or_assign(key, PlistValue(std::move(text)));
  return persist();
}

Result<void> UserDefaults::persist() {
  if (!file_) return {};
  Result<void> written = PropertyListSerialization::writeAtomically(values_, PropertyListFormat::binary, *file_);
  // One successful write clears the flag for all earlier failures, since it carries the whole
  // dictionary.
  unsaved_ = !written;
  return written;
}

}  // namespace platform
