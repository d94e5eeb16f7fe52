#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace kivo::testing {

// A fresh app root with manual time and the crash-marker store as a new process finds it (switch
// off, no lifecycle observer). Reads and writes the marker folder's files directly.
class MarkerFolderTest : public ::testing::Test {
 protected:
  static constexpr double kNow = 1767225600.0;  // the manual clock's start

  void SetUp() override { platform::TaskEnvironment::resetProcessState(); }
  void TearDown() override { platform::TaskEnvironment::resetProcessState(); }

  std::filesystem::path folder() const { return root_.cachesDirectory() / "KivoMarkersCache"; }
  std::filesystem::path file(const std::string& name) const { return folder() / name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

  // Every entry under Caches, as paths relative to it.
  std::set<std::string> cachesEntries() const {
    std::set<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_.cachesDirectory())) {
      entries.insert(std::filesystem::relative(entry.path(), root_.cachesDirectory()).string());
    }
    return entries;
  }

  void writeText(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(folder());
    ASSERT_TRUE(platform::FileManager::writeAtomically(file(name), platform::bytesOf(text)));
  }

  // The file parsed as JSON; nothing when it is missing or not JSON.
  std::optional<platform::Json> readJson(const std::string& name) const {
    auto bytes = platform::FileManager::contents(file(name));
    if (!bytes) return std::nullopt;
    auto json = platform::parseJson(*bytes);
    if (!json) return std::nullopt;
    return *json;
  }

  platform::TaskEnvironment env_;
  platform::testing::TemporaryAppRoot root_;
};

}  // namespace kivo::testing
