/*
 * Checks how the AdMob SDK's start reports its own adapter, when it completes, and how the
 * child-directed tag is stored and logged. Tests script the start on the shared instance, advance
 * the manual clock and look at what arrived. That instance and the call log outlive a test, so the
 * fixture resets process state around it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/MobileAds.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform::adserving {
namespace {

using namespace std::chrono_literals;

using adnetworks::NetworkCall;
using adnetworks::NetworkCallLog;

class MobileAdsTest : public ::testing::Test {
 protected:
  void SetUp() override { TaskEnvironment::resetProcessState(); }
  void TearDown() override { TaskEnvironment::resetProcessState(); }

  // The start's report, or nothing while it has not completed.
  std::optional<InitializationStatus> start(Duration runFor) {
    std::optional<InitializationStatus> received;
    MobileAds::sharedInstance().start([&](const InitializationStatus& status) {
      EXPECT_FALSE(isMainThread());
      received = status;
    });
    env.advanceBy(runFor);
    return received;
  }

  TaskEnvironment env;
};

TEST_F(MobileAdsTest, StartReportsItsOwnEntryAsScripted) {
  const std::string own(MobileAds::kAdapterClassName);
  struct Case {
    MobileAds::OwnEntry entry;
    std::optional<AdapterInitializationState> expected;
  };
  for (const Case& c : {Case{MobileAds::OwnEntry::ready, AdapterInitializationState::ready},
                        Case{MobileAds::OwnEntry::notReady, AdapterInitializationState::notReady},
                        Case{MobileAds::OwnEntry::missing, std::nullopt}}) {
    // Scripted anew for each case, as the shared instance is the same one throughout.
    MobileAds::sharedInstance().setStartBehaviour({.ownEntry = c.entry});
    // No latency is scripted, so a zero advance is enough to run the completion.
    const auto status = start(0s);
    ASSERT_TRUE(status);
    const auto& statuses = status->adapterStatusesByClassName;
    if (!c.expected) {
      // A missing entry is absent from the map, which differs from being there as notReady.
      EXPECT_FALSE(statuses.contains(own));
      continue;
    }
    ASSERT_TRUE(statuses.contains(own));
    EXPECT_EQ(statuses.at(own).state, *c.expected);
  }
  EXPECT_EQ(static_cast<int>(AdapterInitializationState::ready), 1);
  // One entry per start: scripting the behaviour is not logged.
  EXPECT_EQ(NetworkCallLog::shared().callsTo("AdMob").size(), 3u);
}

TEST_F(MobileAdsTest, StartWaitsForItsLatencyOrNeverCompletes) {
  MobileAds::sharedInstance().setStartBehaviour({.latency = 2s});
  bool done = false;
  MobileAds::sharedInstance().start([&](const InitializationStatus&) { done = true; });
  env.advanceBy(1.9s);
  EXPECT_FALSE(done);
  env.advanceBy(0.1s);
  EXPECT_TRUE(done);

  MobileAds::sharedInstance().setStartBehaviour({.neverCompletes = true});
  // An hour brings no status, and the check below shows that no task is left that could bring one
  // later.
  EXPECT_FALSE(start(1h));
  EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
}

TEST_F(MobileAdsTest, RequestConfigurationKeepsAndRecordsTheChildDirectedTag) {
  auto& configuration = MobileAds::sharedInstance().requestConfiguration();
  EXPECT_FALSE(configuration.tagForChildDirectedTreatment());
  configuration.setTagForChildDirectedTreatment(Number(true));
  ASSERT_TRUE(configuration.tagForChildDirectedTreatment());
  // The tag keeps its boolean type and does not turn into a plain number.
  EXPECT_TRUE(configuration.tagForChildDirectedTreatment()->isBoolean());
  EXPECT_TRUE(configuration.tagForChildDirectedTreatment()->boolValue());
  configuration.setTagForChildDirectedTreatment(std::nullopt);

  const auto calls = NetworkCallLog::shared().calls();
  // Two writes and several reads were made, so only writes are logged. Clearing the tag counts as
  // a write with the value "nil".
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], (NetworkCall{"AdMob", "setTagForChildDirectedTreatment", "true"}));
  EXPECT_TRUE(calls[0].onMainThread);
  EXPECT_EQ(calls[1].value, "nil");

  TaskEnvironment::resetProcessState();
  // The reference taken before the reset still works: the reset empties the tag of the same
  // configuration object.
  EXPECT_FALSE(configuration.tagForChildDirectedTreatment());
}

}  // namespace
}  // namespace platform::adserving
