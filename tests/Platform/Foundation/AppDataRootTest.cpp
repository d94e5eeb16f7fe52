/*
 * Checks the process-wide app data root: setting one creates the container's directories,
 * temporary roots restore the previous one when they end, and without a root the services stay off
 * the disk. As the root is global state, each test relies on earlier ones having put it back.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Foundation/UserDefaults.h"

namespace platform {
namespace {

using testing::TemporaryAppRoot;

TEST(AppDataRootTest, SettingARootPreparesTheAppContainerLayout) {
  TemporaryAppRoot root;
  EXPECT_EQ(AppDataRoot::path(), root.path());
  EXPECT_TRUE(std::filesystem::is_directory(root.bundleDirectory()));
  EXPECT_TRUE(std::filesystem::is_directory(root.defaultsFile().parent_path()));
  EXPECT_TRUE(std::filesystem::is_directory(root.cachesDirectory()));
  EXPECT_EQ(FileManager::cachesDirectory(), root.path() / "Library" / "Caches");
}

TEST(AppDataRootTest, TemporaryRootsNestAndCleanUp) {
  std::filesystem::path outerPath, innerPath;
  {
    TemporaryAppRoot outer;
    outerPath = outer.path();
    {
      TemporaryAppRoot inner;
      innerPath = inner.path();
      EXPECT_NE(innerPath, outerPath);
      EXPECT_EQ(AppDataRoot::path(), innerPath);
    }
    // Leaving the inner scope restores the outer root and deletes only the inner directory.
    EXPECT_EQ(AppDataRoot::path(), outerPath);
    EXPECT_FALSE(std::filesystem::exists(innerPath));
  }
  EXPECT_FALSE(AppDataRoot::path());
  EXPECT_FALSE(std::filesystem::exists(outerPath));
}

TEST(AppDataRootTest, WithoutARootNothingTouchesTheDisk) {
  // The rest means something only if no root is left over from another test.
  ASSERT_FALSE(AppDataRoot::path());
  EXPECT_FALSE(FileManager::cachesDirectory());
  EXPECT_TRUE(Bundle::main()->infoDictionary().empty());
  EXPECT_FALSE(Bundle::main()->pathForResource("Info", "plist"));

  const auto defaults = UserDefaults::standard();
  // Without a root there is no file to write to, yet setting succeeds and the value can be read
  // back from memory.
  ASSERT_TRUE(defaults->set("key", "in memory"));
  EXPECT_EQ(defaults->string("key"), "in memory");
}

TEST(AppDataRootTest, AFailedSetKeepsTheRootInForce) {
  TemporaryAppRoot root;
  ASSERT_TRUE(FileManager::writeAtomically(root.path() / "file", bytesOf("x")));
  // A regular file stands where a directory is needed, so the layout cannot be created below it.
  // The call must fail before it replaces the current root.
  const Result<void> set = AppDataRoot::set(root.path() / "file" / "app");
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error()->domain(), kCocoaErrorDomain);
  EXPECT_EQ(AppDataRoot::path(), root.path());
}

}  // namespace
}  // namespace platform
