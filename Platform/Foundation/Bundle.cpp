/*
 * Reads a bundle's Info.plist once, at construction, and answers later key lookups from memory,
 * while resource lookups check the disk on each call. An empty directory path stands for a bundle
 * with nothing in it.
 */
#include "Platform/Foundation/Bundle.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Foundation/RootScoped.h"

namespace platform {
namespace {

PlistDictionary readInfo(const std::filesystem::path& directory) {
  return directory.empty() ? PlistDictionary{} : PropertyListSerialization::readDictionary(directory / "Info.plist");
}

}  // namespace

std::shared_ptr<const Bundle> Bundle::main() {
  // The holder is not deleted, so it stays usable while other static objects are destroyed at
  // exit.
  static auto* scoped = new RootScoped<const Bundle>([](const std::optional<std::filesystem::path>& root) {
    return std::make_shared<const Bundle>(root ? AppDataRoot::bundleDirectory(*root) : std::filesystem::path());
  });
  return scoped->get();
}

// Members are initialised in declaration order, so directory_ must stay declared before info_,
// which is read from it.
Bundle::Bundle(std::filesystem::path directory) : directory_(std::move(directory)), info_(readInfo(directory_)) {}

std::optional<PlistValue> Bundle::object(const std::string& key) const {
  const auto found = info_.find(key);
  if (found == info_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view extension) const {
  if (directory_.empty()) return std::nullopt;
  std::string file(name);
  if (!extension.empty()) file.append(".").append(extension);
  // Tests the joined name, so a slash in either argument is caught: "a" with "b/c" gives "a.b/c".
  // A zero byte would end the path early in a system call.
  if (file.empty() || file == "." || file == ".." || file.find('/') != std::string::npos ||
      file.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::filesystem::path path = directory_ / file;
  if (!FileManager::fileExists(path)) return std::nullopt;
  return path;
}

}  // namespace platform
