#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"

namespace platform {
namespace {

class FileManagerTest : public ::testing::Test {
 protected:
  std::size_t entriesIn(const std::filesystem::path& directory) const {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) ++count;
    return count;
  }

  testing::TemporaryAppRoot root;
  const std::filesystem::path folder = root.cachesDirectory() / "KivoMarkersCache";
};

template <class T>
void expectCocoaError(const Result<T>& result, long code, const std::string& file) {
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error()->domain(), "NSCocoaErrorDomain");
  EXPECT_EQ(result.error()->errorCode(), code);
  EXPECT_NE(result.error()->localizedDescription().find("“" + file + "”"), std::string::npos)
      << result.error()->localizedDescription();
}

constexpr ReplaceSafety kSafeties[] = {ReplaceSafety::powerLoss, ReplaceSafety::processCrash};

TEST_F(FileManagerTest, WritesReadsReplacesAndRemoves) {
  ASSERT_TRUE(FileManager::createDirectory(folder, true));
  const auto file = folder / "kivo_lifecycle.json";
  for (const ReplaceSafety safety : kSafeties) {
    SCOPED_TRACE(static_cast<int>(safety));
    ASSERT_TRUE(FileManager::writeAtomically(file, bytesOf("old"), safety));
    ASSERT_TRUE(FileManager::writeAtomically(file, bytesOf("new"), safety));
    EXPECT_EQ(FileManager::contents(file).value(), bytesOf("new"));
    ASSERT_TRUE(FileManager::writeAtomically(file, Bytes{}, safety));
    EXPECT_EQ(FileManager::contents(file).value(), Bytes{});
    EXPECT_EQ(entriesIn(folder), 1u);  // no temporary file left behind

    ASSERT_TRUE(FileManager::removeItem(file));
    EXPECT_FALSE(FileManager::fileExists(file));
  }
}

TEST_F(FileManagerTest, CreatingDirectories) {
  EXPECT_TRUE(FileManager::createDirectory(folder / "a" / "b", true));
  EXPECT_TRUE(FileManager::createDirectory(folder / "a" / "b", true));  // already there: fine
  expectCocoaError(FileManager::createDirectory(folder / "a", false), CocoaErrorCode::fileWriteFileExists, "a");
  expectCocoaError(FileManager::createDirectory(folder / "x" / "y", false), CocoaErrorCode::fileNoSuchFile, "y");

  ASSERT_TRUE(FileManager::writeAtomically(folder / "plain", bytesOf("x")));
  expectCocoaError(FileManager::createDirectory(folder / "plain", true), CocoaErrorCode::fileWriteFileExists, "plain");
}

TEST_F(FileManagerTest, RemovingADirectoryTakesItsContents) {
  ASSERT_TRUE(FileManager::createDirectory(folder / "sub", true));
  ASSERT_TRUE(FileManager::writeAtomically(folder / "sub" / "f", bytesOf("x")));
  ASSERT_TRUE(FileManager::removeItem(folder));
  EXPECT_FALSE(FileManager::fileExists(folder));
  expectCocoaError(FileManager::removeItem(folder), CocoaErrorCode::fileNoSuchFile, "KivoMarkersCache");
}

TEST_F(FileManagerTest, FailuresAreErrorValuesWithThePlatformCodes) {
  expectCocoaError(FileManager::contents(folder / "sdkConfig.json"), CocoaErrorCode::fileReadNoSuchFile,
                   "sdkConfig.json");
  expectCocoaError(FileManager::contents(root.cachesDirectory()), CocoaErrorCode::fileReadUnknown, "Caches");
  expectCocoaError(FileManager::writeAtomically(folder / "missing-folder" / "f.json", bytesOf("x")),
                   CocoaErrorCode::fileNoSuchFile, "f.json");
}

TEST_F(FileManagerTest, AFailedReplaceKeepsTheTargetAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(FileManager::createDirectory(folder / "target" / "inside", true));
  for (const ReplaceSafety safety : kSafeties) {
    SCOPED_TRACE(static_cast<int>(safety));
    expectCocoaError(FileManager::writeAtomically(folder / "target", bytesOf("new"), safety),
                     CocoaErrorCode::fileWriteUnknown, "target");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "target" / "inside"));
    EXPECT_EQ(entriesIn(folder), 1u);
  }
}

TEST_F(FileManagerTest, ContentInPiecesReplacesAsAWholeOrNotAtAll) {
  ASSERT_TRUE(FileManager::createDirectory(folder, true));
  const auto target = folder / "pieces";
  ASSERT_TRUE(FileManager::writeAtomically(target, bytesOf("old")));
  ASSERT_TRUE(FileManager::writeAtomically(
      target, [](const ByteSink& sink) { return sink(bytesOf("ne")) && sink(bytesOf("")) && sink(bytesOf("w")); }));
  EXPECT_EQ(FileManager::contents(target).value(), bytesOf("new"));

  // A producer that gives up halfway replaces nothing and leaves no temporary file.
  expectCocoaError(
      FileManager::writeAtomically(target, [](const ByteSink& sink) { return sink(bytesOf("half")) && false; }),
      CocoaErrorCode::fileWriteUnknown, "pieces");
  EXPECT_EQ(FileManager::contents(target).value(), bytesOf("new"));
  EXPECT_EQ(entriesIn(folder), 1u);
}

class FileManagerReplaceTest : public FileManagerTest, public ::testing::WithParamInterface<ReplaceSafety> {};
INSTANTIATE_TEST_SUITE_P(EverySafety, FileManagerReplaceTest, ::testing::ValuesIn(kSafeties));

TEST_P(FileManagerReplaceTest, ReadersSeeTheOldOrTheNewContentNeverAMix) {
  ASSERT_TRUE(FileManager::createDirectory(folder, true));
  const auto file = folder / "kivo_crash_ad_tracker.json";
  const Bytes first(256 * 1024, 'a');
  const Bytes second(64 * 1024, 'b');
  ASSERT_TRUE(FileManager::writeAtomically(file, first, GetParam()));

  std::atomic<bool> writing{true};
  std::thread writer([&] {
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(FileManager::writeAtomically(file, i % 2 ? first : second, GetParam()));
    writing = false;
  });
  int reads = 0;
  bool whole = true;
  while (whole && (writing || reads == 0)) {
    const Result<Bytes> seen = FileManager::contents(file);
    whole = seen && (*seen == first || *seen == second);  // never missing, never a mix
    EXPECT_TRUE(whole) << "read " << (seen ? std::to_string(seen->size()) + " bytes" : "failed");
    ++reads;
  }
  writer.join();
  EXPECT_EQ(entriesIn(folder), 1u);
}

TEST(CocoaErrorTest, SystemErrorsMapToThePlatformFileCodes) {
  struct Case {
    FileAccess access;
    int errnoValue;
    long code;
  };
  const Case cases[] = {
      {FileAccess::reading, ENOENT, CocoaErrorCode::fileReadNoSuchFile},
      {FileAccess::reading, EACCES, CocoaErrorCode::fileReadNoPermission},
      {FileAccess::reading, EIO, CocoaErrorCode::fileReadUnknown},
      {FileAccess::writing, ENOENT, CocoaErrorCode::fileNoSuchFile},
      {FileAccess::writing, EACCES, CocoaErrorCode::fileWriteNoPermission},
      {FileAccess::writing, EEXIST, CocoaErrorCode::fileWriteFileExists},
      {FileAccess::writing, ENOSPC, CocoaErrorCode::fileWriteOutOfSpace},
      {FileAccess::writing, EDQUOT, CocoaErrorCode::fileWriteOutOfSpace},
      {FileAccess::writing, EROFS, CocoaErrorCode::fileWriteVolumeReadOnly},
      {FileAccess::writing, EIO, CocoaErrorCode::fileWriteUnknown},
  };
  for (const Case& c : cases) {
    const ErrorPtr error = makeFileError(c.access, c.errnoValue, "/a/b/events.dat");
    EXPECT_EQ(error->errorCode(), c.code) << "errno " << c.errnoValue;
    EXPECT_NE(error->localizedDescription().find("“events.dat”"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
