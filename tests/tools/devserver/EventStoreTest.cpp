/*
 * Tests the event database on real files in a temporary directory: what goes in comes out
 * unchanged, counts and order are right, and files are created only when and how they should be.
 * Uploads are written through a readWrite store and read back through the same store or through a
 * second one opened readOnly. Opening is itself under test, for the permissions of new files, for
 * a missing file and for a file that is not a database.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/tools/devserver/TemporaryDirectory.h"
#include "tools/devserver/EventStore.h"

namespace devserver {
namespace {

using testing::TemporaryDirectory;

TEST(EventStoreTest, KeepsOutsideTextsVerbatimWhateverSqlTheyLookLike) {
  TemporaryDirectory directory;
  auto store = EventStore::open(directory / "events.db", EventStore::Access::readWrite).value();
  EventUpload upload;
  // These texts carry quotes, comment marks and whole SQL statements. If one were pasted into a
  // statement instead of being bound as a value, the insert would fail or change the tables, and
  // the comparisons below would not hold.
  upload.sdkVersion = "1.1.46-beta'); DROP TABLE uploads; --";
  upload.country = "K\"R";
  upload.deviceJson = R"({"os":"iOS'"})";
  upload.rawSize = 42;
  upload.events = {{"id'; DELETE FROM events; --", "ad_click", -5, "s'\"\\%_", R"({"a":"'; --"})"},
                   {"e2", "ad_impression", 7, "", "{}"}};
  // The explicit length of 16 (7 + 1 + 8) keeps the NUL inside the string. Code that treated the
  // value as a C string would cut it to the first 7 characters.
  upload.events[1].sessionId = std::string("session\0with-nul", 16);
  ASSERT_EQ(store->storeUpload(upload, 1000).value(), 1);

  // Reads through a second store, so the values must have reached the database and cannot come
  // from the writer's memory.
  const auto reopened = EventStore::open(directory / "events.db", EventStore::Access::readOnly).value();
  const auto uploads = reopened->uploads().value();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].sdkVersion, upload.sdkVersion);
  EXPECT_EQ(uploads[0].country, upload.country);
  EXPECT_EQ(uploads[0].deviceJson, upload.deviceJson);
  // A value that was not sent comes back as absent, not as an empty string.
  EXPECT_EQ(uploads[0].mediationPlatform, std::nullopt);
  EXPECT_EQ(uploads[0].rawSize, 42);
  const auto events = reopened->recentEvents(10).value();
  ASSERT_EQ(events.size(), 2u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events[i].eventId, upload.events[i].eventId);
    EXPECT_EQ(events[i].sessionId, upload.events[i].sessionId);
    EXPECT_EQ(events[i].payloadJson, upload.events[i].payloadJson);
    EXPECT_EQ(events[i].createdAt, upload.events[i].createdAt);
    EXPECT_EQ(events[i].deviceJson, upload.deviceJson);
  }
}

TEST(EventStoreTest, CountsByTypeAndGivesTheLastEventsOldestFirst) {
  TemporaryDirectory directory;
  auto store = EventStore::open(directory / "events.db", EventStore::Access::readWrite).value();
  // Each event travels in its own upload. Ids repeat here, "id-ad_request" three times, and all
  // six events must still be counted, so an event id is not a unique key.
  for (const char* type : {"ad_request", "ad_response", "ad_request", "ad_click", "ad_request", "ad_click"}) {
    EventUpload upload;
    upload.events = {{std::string("id-") + type, type, 1, "s", "{}"}};
    ASSERT_TRUE(store->storeUpload(upload, 1).ok());
  }
  EXPECT_EQ(store->uploadCount().value(), 6);
  EXPECT_EQ(store->eventCount().value(), 6);
  // The most frequent type comes first: 3, 2, 1.
  EXPECT_EQ(store->countsByType().value(),
            (std::vector<EventTypeCount>{{"ad_request", 3}, {"ad_click", 2}, {"ad_response", 1}}));
  // All events share the creation time 1, so only the order of storing can decide which are last:
  // the fifth (ad_request) and the sixth (ad_click), given oldest first.
  const auto lastTwo = store->recentEvents(2).value();
  ASSERT_EQ(lastTwo.size(), 2u);
  EXPECT_EQ(lastTwo[0].eventType, "ad_request");
  EXPECT_EQ(lastTwo[1].eventType, "ad_click");
  EXPECT_EQ(lastTwo[1].uploadId, 6);
}

TEST(EventStoreTest, ANewDatabaseAndItsLogAreTheOwnersAlone) {
  TemporaryDirectory directory;
  const auto file = directory / "events.db";
  // The mask belongs to the whole process, so it is put back right after open(), before an
  // assertion can leave the test. Under 022 a file created with the usual mode 0666 would end up
  // as 0644.
  const mode_t previous = ::umask(022);  // the usual one, which leaves new files readable by all
  auto store = EventStore::open(file, EventStore::Access::readWrite);
  ::umask(previous);
  ASSERT_TRUE(store.ok()) << store.error()->localizedDescription();
  // Writing something brings the write-ahead log into being; an upload without events is enough.
  // The store has to stay open until the checks are done, because SQLite normally deletes the log
  // when the last connection closes.
  ASSERT_TRUE(store.value()->storeUpload(EventUpload{}, 1).ok());

  using std::filesystem::perms;
  for (const auto& written : {file, directory / "events.db-wal"}) {
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    // Only group and other bits are tested; the owner's own rights are left open.
    EXPECT_EQ(std::filesystem::status(written).permissions() & (perms::group_all | perms::others_all), perms::none)
        << written;
  }
}

TEST(EventStoreTest, ReadingNeverMakesADatabase) {
  TemporaryDirectory directory;
  const auto missing = directory / "typo.db";
  const auto opened = EventStore::open(missing, EventStore::Access::readOnly);
  ASSERT_FALSE(opened.ok());
  EXPECT_NE(opened.error()->localizedDescription().find("typo.db"), std::string::npos);
  // SQLite can create a missing file on open, so a mistyped name would otherwise leave an empty
  // database behind and look like one without events.
  EXPECT_FALSE(std::filesystem::exists(missing));

  // Write access does not permit overwriting a foreign file: opening it has to fail even in
  // readWrite mode.
  testing::writeFile(directory / "not-a-database.db", "plain text, not SQLite");
  EXPECT_FALSE(EventStore::open(directory / "not-a-database.db", EventStore::Access::readWrite).ok());
}

}  // namespace
}  // namespace devserver
