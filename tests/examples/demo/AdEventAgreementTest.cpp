#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "examples/demo/AdEventAgreement.h"
#include "examples/demo/CallbackLog.h"

namespace demo {
namespace {

TEST(AdEventAgreementTest, TheCallbacksImplyOneRequestPerLoadResult) {
  CallbackLog log;
  for (const char* name : {"onAdLoadFail", "onAdLoadSuccess", "onAdLoadSuccess", "onAdImpression", "onAdClicked",
                           "onShown", "plugin event"}) {
    log.note(name);
  }
  EXPECT_EQ(
      AdEventAgreement::expectedFrom(log),
      (EventCounts{
          {"ad_click", 1}, {"ad_impression", 1}, {"ad_request", 3}, {"ad_response", 2}, {"ad_response_error", 1}}));
}

TEST(AdEventAgreementTest, SaysPlainlyWhetherTheBackendAgrees) {
  const EventCounts demo{{"ad_request", 2}, {"ad_response", 1}, {"ad_response_error", 1}, {"ad_click", 0}};
  struct Case {
    std::optional<EventCounts> backend;
    const char* verdict;
  } cases[] = {
      // Types the backend has none of count as 0; other event types are not ad events.
      {EventCounts{{"ad_request", 2}, {"ad_response", 1}, {"ad_response_error", 1}, {"marker_checkpoint", 1}},
       "They agree: "},
      {EventCounts{{"ad_request", 2}, {"ad_response", 1}}, "They DO NOT agree: "},
      {EventCounts{{"ad_request", 2}, {"ad_response", 1}, {"ad_response_error", 1}, {"ad_click", 1}},
       "They DO NOT agree: "},
      {std::nullopt, "Not compared: this backend has no read-out of its events."},
  };
  for (const auto& c : cases) {
    const std::string table = AdEventAgreement::render(demo, c.backend);
    EXPECT_NE(table.find(c.verdict), std::string::npos) << table;
    EXPECT_EQ(c.backend && AdEventAgreement::agree(demo, *c.backend), std::string(c.verdict) == "They agree: ");
  }
  EXPECT_THAT(AdEventAgreement::render(demo, demo), ::testing::ContainsRegex("\nrequests \\(ad_request\\) +2 +2\n"));
}

TEST(AdEventAgreementTest, ComparesOnlyWhatArrivedMeanwhile) {
  EXPECT_EQ(AdEventAgreement::difference({{"ad_request", 5}, {"ad_click", 2}}, {{"ad_request", 3}}),
            (EventCounts{{"ad_click", 2}, {"ad_request", 2}}));
}

}  // namespace
}  // namespace demo
