/*
 * Checks the text report built from an event store, down to its exact layout. Tests put events in
 * with store() and get the text back from rendered(), which loads a report from the same open
 * store and renders it. One test pins totals, counts, column widths and time format; the other
 * feeds in terminal control characters and expects them to come out as visible escapes.
 */
#include <gtest/gtest.h>

#include "tests/tools/devserver/TemporaryDirectory.h"
#include "tools/devserver/EventReport.h"

namespace devserver {
namespace {

using testing::TemporaryDirectory;

class EventReportTest : public ::testing::Test {
 protected:
  void store(std::vector<UploadedEvent> events) {
    EventUpload upload;
    upload.events = std::move(events);
    ASSERT_TRUE(store_->storeUpload(upload, 1767225600000).ok());
  }
  // Uses EXPECT_TRUE because the ASSERT macros return without a value and so cannot be used in a
  // function that returns a string.
  std::string rendered(std::size_t recentLimit = EventReport::kDefaultRecentLimit) {
    const auto report = EventReport::load(*store_, recentLimit);
    EXPECT_TRUE(report.ok());
    return report.value().render();
  }

  // Must stay declared before store_: the store's initializer needs the directory, and members are
  // destroyed in reverse order, so the store goes first.
  TemporaryDirectory directory_;
  std::shared_ptr<EventStore> store_ =
      EventStore::open(directory_ / "events.db", EventStore::Access::readWrite).value();
};

TEST_F(EventReportTest, ShowsTotalsCountsPerTypeAndTheLastEvents) {
  // Without events the report ends after the totals, with no empty tables.
  EXPECT_EQ(rendered(), "Uploads: 0\nEvents:  0\n");

  store(
      {{"e1", "ad_request", 1767225600123, "session-1", R"({"adFormat":"banner","adUnitId":"u1"})"},
       {"e2", "ad_response", 1767225601000, "session-1", R"({"adFormat":"banner","adUnitId":"u1","latency":812.5})"}});
  store({{"e3", "ad_request", 1767225602000, "session-1", R"({"adFormat":"native","adUnitId":"u2"})"},
         {"e4", "marker_checkpoint", -1, "session-0", R"({"checkpoint":"sdk_init","metadata":"{}"})"}});

  // The limit cuts only the list: e1 is left out there, yet ad_request still counts 2. The list
  // follows storage order, not creation time, so e4 comes last although its time of -1 is the
  // earliest. That -1 ms must round down to 23:59:59.999 of the day before the epoch.
  EXPECT_EQ(rendered(3),
            "Uploads: 2\n"
            "Events:  4\n"
            "\n"
            "Events by type\n"
            "  type               count\n"
            "  ad_request         2\n"
            "  ad_response        1\n"
            "  marker_checkpoint  1\n"
            "\n"
            "Last 3 events (oldest first)\n"
            "  created at (UTC)         type               session    payload\n"
            "  2026-01-01 00:00:01.000  ad_response        session-1  "
            R"({"adFormat":"banner","adUnitId":"u1","latency":812.5})"
            "\n"
            "  2026-01-01 00:00:02.000  ad_request         session-1  "
            R"({"adFormat":"native","adUnitId":"u2"})"
            "\n"
            "  1969-12-31 23:59:59.999  marker_checkpoint  session-0  "
            R"({"checkpoint":"sdk_init","metadata":"{}"})"
            "\n");
}

TEST_F(EventReportTest, EscapesControlCharactersSoAnUploadCannotDriveTheTerminal) {
  // ESC (clear screen), a C1 CSI (U+009B) and a bell, as a client could send them.
  store({{"e1", "ad_click", 0, "\x1b[2J\a",
          "{\"x\":\"\xc2\x9b"
          "31m\"}"}});
  const std::string text = rendered();
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
  EXPECT_EQ(text.find('\a'), std::string::npos);
  EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos);
  EXPECT_NE(text.find("\\x1B[2J\\x07"), std::string::npos) << text;
  EXPECT_NE(text.find("\\u009B31m"), std::string::npos) << text;
}

}  // namespace
}  // namespace devserver
