#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/InPlaceFile.h"
#include "Platform/Foundation/TemporaryAppRoot.h"

namespace platform {
namespace {

class InPlaceFileTest : public ::testing::Test {
 protected:
  std::string text() const { return std::string(asString(FileManager::contents(path).value())); }
  static std::string asString(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }
  ino_t inode() const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  }

  testing::TemporaryAppRoot root;
  const std::filesystem::path path = root.cachesDirectory() / "record.flag";
};

TEST_F(InPlaceFileTest, ARecordReplacesTheLastInTheSameFilePaddedSoNoOlderTailRemains) {
  auto file = InPlaceFile::open(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(text(), "");
  const ino_t opened = inode();
  ASSERT_TRUE(file.value().replace(bytesOf(R"({"phase":"a long first record"})")));
  ASSERT_TRUE(file.value().replace(bytesOf(R"({"phase":"short"})")));
  EXPECT_EQ(text(), R"({"phase":"short"})" + std::string(14, ' '));
  ASSERT_TRUE(file.value().replace(bytesOf(R"({"phase":"longer than both of them"})")));
  EXPECT_EQ(text(), R"({"phase":"longer than both of them"})");
  EXPECT_EQ(inode(), opened) << "rewritten in place";
}

TEST_F(InPlaceFileTest, AnEarlierFileIsTakenOverAndOneRemovedOrReplacedBehindItsBackIsMadeAnew) {
  ASSERT_TRUE(FileManager::writeAtomically(path, bytesOf("left by an earlier process")));
  auto file = InPlaceFile::open(path);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file.value().replace(bytesOf("mine")));
  EXPECT_EQ(text(), "mine" + std::string(22, ' '));

  ASSERT_TRUE(FileManager::removeItem(path));
  ASSERT_TRUE(file.value().replace(bytesOf("after a removal")));
  EXPECT_EQ(text(), "after a removal");

  ASSERT_TRUE(FileManager::writeAtomically(path, bytesOf("renamed over it")));
  ASSERT_TRUE(file.value().replace(bytesOf("again")));
  EXPECT_EQ(text(), "again" + std::string(10, ' '));
}

TEST_F(InPlaceFileTest, ARecordLongerThanAPageIsSwappedInWhole) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  auto file = InPlaceFile::open(path);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file.value().replace(bytesOf("small")));
  const std::string large(page + 1, 'x');
  ASSERT_TRUE(file.value().replace(bytesOf(large)));
  EXPECT_EQ(text(), large);
  // Padding over the long one would take more than a page: swapped in too, without padding.
  ASSERT_TRUE(file.value().replace(bytesOf("small again")));
  EXPECT_EQ(text(), "small again");
  const ino_t swapped = inode();
  ASSERT_TRUE(file.value().replace(bytesOf("in place")));
  EXPECT_EQ(text(), "in place   ");
  EXPECT_EQ(inode(), swapped);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.cachesDirectory()), {}), 1)
      << "no temporary file left behind";
}

TEST_F(InPlaceFileTest, AFileThatCannotBeOpenedIsAnError) {
  auto file = InPlaceFile::open(root.cachesDirectory() / "missing-folder" / "record.flag");
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error()->domain(), kCocoaErrorDomain);
  EXPECT_EQ(file.error()->errorCode(), CocoaErrorCode::fileNoSuchFile);
}

}  // namespace
}  // namespace platform
