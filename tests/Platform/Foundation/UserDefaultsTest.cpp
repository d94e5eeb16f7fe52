/*
 * Runs UserDefaults against a property list file on disk: kinds of values, a corrupt file,
 * concurrent writers, failed writes, rewriting a text in place and writes that are skipped. Tests
 * fetch UserDefaults::standard(), change it, and compare what it returns with what the file holds,
 * which onDisk() decodes without going through UserDefaults. A test that calls root.relaunch()
 * fetches standard() afterwards, so that its reads start from the file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Foundation/UserDefaults.h"

namespace platform {
namespace {

class UserDefaultsTest : public ::testing::Test {
 protected:
  // A missing file, one that does not decode and one whose top level is no dictionary all come
  // back as an empty dictionary, so an empty result does not tell these cases apart.
  PlistDictionary onDisk() const {
    const Result<Bytes> bytes = FileManager::contents(root.defaultsFile());
    if (!bytes) return {};
    const Result<PlistValue> plist = PropertyListSerialization::decode(*bytes);
    return plist ? plist->dictionary().value_or(PlistDictionary{}) : PlistDictionary{};
  }

  // GoogleTest builds a new fixture object for each test, so each test has a root of its own.
  testing::TemporaryAppRoot root;
};

TEST_F(UserDefaultsTest, ValuesSurviveTheNextLaunchWithTheirKinds) {
  auto defaults = UserDefaults::standard();
  ASSERT_TRUE(defaults->set("data", Bytes{1, 2, 3}));
  ASSERT_TRUE(defaults->set("text", "ovt.wymc"));
  ASSERT_TRUE(defaults->set("real", 0.3));
  ASSERT_TRUE(defaults->set("count", 20));
  ASSERT_TRUE(defaults->set("flag", true));
  ASSERT_TRUE(defaults->set("gone", "soon"));
  ASSERT_TRUE(defaults->remove("gone"));

  root.relaunch();
  defaults = UserDefaults::standard();
  EXPECT_EQ(defaults->data("data"), (Bytes{1, 2, 3}));
  EXPECT_EQ(defaults->string("text"), "ovt.wymc");
  EXPECT_EQ(defaults->number("real"), 0.3);
  EXPECT_EQ(defaults->integer("count"), 20);
  EXPECT_EQ(defaults->boolean("flag"), true);
  EXPECT_FALSE(defaults->object("gone"));
  // Another kind reads as absent.
  EXPECT_FALSE(defaults->string("data"));
  EXPECT_FALSE(defaults->data("text"));
  // No conversion between kinds: the integer 20 does not read as true.
  EXPECT_FALSE(defaults->boolean("count"));
}

TEST_F(UserDefaultsTest, ACorruptFileReadsEmptyAndStaysUntilTheNextChange) {
  const Bytes corrupt = bytesOf("bplist00 this is not a property list");
  ASSERT_TRUE(FileManager::writeAtomically(root.defaultsFile(), corrupt));
  // The corrupt bytes have to be in place before the relaunch, so that the next standard() meets
  // them.
  root.relaunch();

  auto defaults = UserDefaults::standard();
  EXPECT_FALSE(defaults->object("anything"));
  EXPECT_TRUE(defaults->remove("anything"));  // nothing to remove: no write
  // Byte for byte the same: neither loading nor the remove() without effect has replaced the file.
  EXPECT_EQ(FileManager::contents(root.defaultsFile()).value(), corrupt);

  ASSERT_TRUE(defaults->set("key", "value"));
  // Compares the whole dictionary: the first real change leaves a valid file with this key alone.
  EXPECT_EQ(onDisk(), (PlistDictionary{{"key", "value"}}));
}

// Appended piece by piece: g++ 12 at -O2 warns falsely (-Wrestrict) about "a" + "." + "b".
std::string writerKey(int writer, int k) {
  // The dot keeps keys distinct: writer 1 with k 11 gives "1.11" and writer 11 with k 1 gives
  // "11.1", where both would be "111" without it.
  std::string key = std::to_string(writer);
  key += '.';
  key += std::to_string(k);
  return key;
}

TEST_F(UserDefaultsTest, ConcurrentWritersLoseNoKey) {
  const auto defaults = UserDefaults::standard();
  constexpr int kThreads = 8;
  constexpr int kKeysPerThread = 20;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while the threads run. The references
    // stay valid because the threads are joined before the test ends.
    writers.emplace_back([&, t] {
      for (int k = 0; k < kKeysPerThread; ++k) {
        const std::string key = writerKey(t, k);
        EXPECT_TRUE(defaults->set(key, k));
        // One thread alone writes this key, so its own value must come back whatever the others do
        // meanwhile.
        EXPECT_EQ(defaults->integer(key), k);
      }
    });
  }
  // Joined before the file is read, so that it holds the final state; destroying a thread that is
  // still joinable would end the process.
  for (auto& writer : writers) writer.join();

  const PlistDictionary stored = onDisk();
  // 8 threads with 20 keys each make 160. A write from an outdated copy of the dictionary would
  // drop another thread's keys and lower the count.
  EXPECT_EQ(stored.size(), static_cast<std::size_t>(kThreads * kKeysPerThread));
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeysPerThread; ++k) {
      const auto found = stored.find(writerKey(t, k));
      ASSERT_NE(found, stored.end());
      EXPECT_EQ(found->second.integer(), k);
    }
  }
}

TEST_F(UserDefaultsTest, AFailedWriteIsReportedAndTheValueKeptInMemory) {
  // A directory where the file should be: the rename over it fails.
  ASSERT_TRUE(FileManager::createDirectory(root.defaultsFile() / "blocker", true));
  root.relaunch();
  const auto defaults = UserDefaults::standard();
  const Result<void> set = defaults->set("key", "value");
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error()->domain(), "NSCocoaErrorDomain");
  EXPECT_EQ(defaults->string("key"), "value");

  // The same value again is written once the way is clear: the file lagged behind.
  ASSERT_TRUE(FileManager::removeItem(root.defaultsFile()));
  ASSERT_TRUE(defaults->set("key", "value"));
  EXPECT_EQ(onDisk().at("key").string(), "value");
}

TEST_F(UserDefaultsTest, ATextIsRewrittenInItsOwnMemoryOrLeftAsTheFileHasIt) {
  auto defaults = UserDefaults::standard();
  ASSERT_TRUE(defaults->set("backlog", std::string(100'000, 'a')));
  const char* memory = nullptr;
  ASSERT_TRUE(defaults->rewriteString("backlog", [&](std::string& text) {
    EXPECT_EQ(text, std::string(100'000, 'a'));
    // 90,000 characters fit in the memory the 100,000 needed, so the buffer need not grow, and its
    // address can be compared in the next rewrite.
    text.assign(90'000, 'b');
    memory = text.data();
    return true;
  }));
  EXPECT_EQ(defaults->string("backlog"), std::string(90'000, 'b'));
  EXPECT_EQ(onDisk().at("backlog"), PlistValue(std::string(90'000, 'b')));
  // A callback that returns false is no error: rewriteString() still succeeds, but the text as
  // changed here must not remain. The earlier 90,000 characters have to be back afterwards.
  ASSERT_TRUE(defaults->rewriteString("backlog", [&](std::string& text) {
    EXPECT_EQ(text.data(), memory);  // no new text beside the old
    text = "half-written";
    return false;
  }));
  EXPECT_EQ(defaults->string("backlog"), std::string(90'000, 'b'));

  // Another kind under the key is no text to start from; an absent key stays absent on failure.
  ASSERT_TRUE(defaults->set("kind", 7));
  ASSERT_TRUE(defaults->rewriteString("kind", [](std::string& text) {
    EXPECT_TRUE(text.empty());
    text = "now text";
    return true;
  }));
  EXPECT_EQ(defaults->string("kind"), "now text");
  ASSERT_TRUE(defaults->rewriteString("never", [](std::string&) { return false; }));
  EXPECT_FALSE(defaults->object("never"));
  EXPECT_FALSE(onDisk().contains("never"));
}

TEST_F(UserDefaultsTest, SettingTheValueAKeyHoldsWritesNothing) {
  const auto defaults = UserDefaults::standard();
  // Every write renames a new file into place: a new inode.
  const auto inode = [&] {
    struct stat info {};
    // A failed stat gives 0, so the number means something only after a set() that succeeded.
    return ::stat(root.defaultsFile().c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  ASSERT_TRUE(defaults->set("key", Bytes{1, 2}));
  const ino_t written = inode();
  ASSERT_TRUE(defaults->set("key", Bytes{1, 2}));
  EXPECT_EQ(inode(), written);
  // A single differing byte is enough to cause a write.
  ASSERT_TRUE(defaults->set("key", Bytes{1, 3}));
  EXPECT_NE(inode(), written);
  EXPECT_EQ(onDisk().at("key").data(), (Bytes{1, 3}));
}

}  // namespace
}  // namespace platform
