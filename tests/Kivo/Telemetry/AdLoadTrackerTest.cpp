/*
 * Exercises the tracker as an insertion-ordered list of pairs whose keys stay unique, first
 * through set, find and remove, then through JSON decoding. Both routes must uphold the same two
 * rules: one entry per unit, and entries kept in order of arrival.
 */
#include <gtest/gtest.h>

#include "Kivo/Telemetry/Internal/AdLoadTracker.h"
#include "Platform/Json/JsonCoding.h"

namespace kivo {
namespace {

using LoadInfo = AdLoadTracker::LoadInfo;

TEST(AdLoadTrackerTest, EntriesAreUniquePerUnitAndKeepTheirPlace) {
  AdLoadTracker tracker;
  tracker.set("b", {"start", 1, std::nullopt});
  tracker.set("a", {"start", 2, std::nullopt});
  // Setting a known key replaces its value in place, so "b" stays at index 0 instead of moving
  // behind "a".
  tracker.set("b", {"load", 3, "meta"});
  ASSERT_EQ(tracker.loadingAds.size(), 2u);
  EXPECT_EQ(tracker.loadingAds[0].first, "b");
  EXPECT_EQ(*tracker.find("b"), (LoadInfo{"load", 3, "meta"}));
  EXPECT_EQ(tracker.find("c"), nullptr);

  EXPECT_TRUE(tracker.remove("b"));
  EXPECT_FALSE(tracker.remove("b"));
  ASSERT_EQ(tracker.loadingAds.size(), 1u);
  EXPECT_EQ(tracker.loadingAds[0].first, "a");
}

TEST(AdLoadTrackerTest, ReadsEntriesInFileOrder) {
  // The keys z, a, m are deliberately unsorted: a decoder going through a sorted map would yield
  // a, m, z and fail.
  auto tracker = platform::decodeJson<AdLoadTracker>(platform::bytesOf(R"({"loadingAds": {
      "z": {"currentPhase": "sync", "lastUpdate": 10},
      "a": {"currentPhase": "loader_init", "lastUpdate": 11.5, "adNetwork": "AdMob"},
      "m": {"currentPhase": "load", "lastUpdate": -3}}})"));
  ASSERT_TRUE(tracker);
  EXPECT_EQ(tracker->loadingAds, (platform::JsonMembers<LoadInfo>{{"z", {"sync", 10, std::nullopt}},
                                                                  {"a", {"loader_init", 11.5, "AdMob"}},
                                                                  {"m", {"load", -3, std::nullopt}}}));
}

TEST(AdLoadTrackerTest, RepeatedUnitInAFileGivesOneEntry) {
  auto tracker = platform::decodeJson<AdLoadTracker>(platform::bytesOf(R"({"loadingAds": {
      "u": {"currentPhase": "start", "lastUpdate": 1}, "u": {"currentPhase": "load", "lastUpdate": 2}}})"));
  ASSERT_TRUE(tracker);
  // Only uniqueness is pinned here; which of the two values survives is left open.
  ASSERT_EQ(tracker->loadingAds.size(), 1u);
  EXPECT_EQ(tracker->loadingAds[0].first, "u");
}

}  // namespace
}  // namespace kivo
