/*
 * Puts a fresh directory in force as the app-data root and undoes that at destruction. The
 * constructor keeps the root it found, makes the directory and sets it. The getters and writers
 * then work below path_, whatever root is in force by then. Setup failures abort, while the two
 * writers hand their errors back.
 */
#include "Platform/Foundation/TemporaryAppRoot.h"

#include <stdlib.h>

#include <cstdio>
#include <string>
#include <system_error>

#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Foundation/FileManager.h"

namespace platform::testing {
namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "TemporaryAppRoot: %s\n", what.c_str());
  std::abort();
}

}  // namespace

TemporaryAppRoot::TemporaryAppRoot() : previous_(AppDataRoot::path()) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) fail("no temporary directory: " + error.message());
  // mkdtemp replaces the six X's in the string itself, so the buffer must be writable and path_
  // can be taken only afterwards.
  std::string pattern = (base / "kivo-app-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) fail("cannot make " + pattern);
  path_ = pattern;
  if (Result<void> set = AppDataRoot::set(path_); !set) fail(set.error()->localizedDescription());
}

TemporaryAppRoot::~TemporaryAppRoot() {
  // The earlier root returns before the deletion, so the root in force never names a directory
  // already removed.
  AppDataRoot::restore(previous_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryAppRoot::bundleDirectory() const { return AppDataRoot::bundleDirectory(path_); }
std::filesystem::path TemporaryAppRoot::cachesDirectory() const { return AppDataRoot::cachesDirectory(path_); }
std::filesystem::path TemporaryAppRoot::defaultsFile() const { return AppDataRoot::defaultsFile(path_); }

Result<void> TemporaryAppRoot::writeInfoPlist(const PlistDictionary& info, PropertyListFormat format) const {
  // Encoding comes first: if it fails, an Info.plist already there stays untouched.
  Result<Bytes> bytes = PropertyListSerialization::encode(info, format);
  if (!bytes) return bytes.error();
  return FileManager::writeAtomically(bundleDirectory() / "Info.plist", *bytes);
}

Result<void> TemporaryAppRoot::writeResource(std::string_view fileName, std::span<const std::uint8_t> bytes) const {
  return FileManager::writeAtomically(bundleDirectory() / fileName, bytes);
}

void TemporaryAppRoot::relaunch() const {
  if (Result<void> set = AppDataRoot::set(path_); !set) fail(set.error()->localizedDescription());
}

}  // namespace platform::testing
