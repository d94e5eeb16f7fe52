/*
 * Checks the shared log of calls made to the ad network SDKs, along with the scripted APS start
 * and the extras that APS passes to AdMob. The tests call into the network namespaces, use the
 * manual clock to run background or delayed work, and then read the log back. The log and the
 * scripted behaviours belong to the process, not to a test, so the fixture resets them before and
 * after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Platform/AdNetworks/ApsAdMobUtils.h"
#include "Platform/AdNetworks/ApsSdk.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdNetworks/NetworkSdks.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform::adnetworks {
namespace {

using namespace std::chrono_literals;

class AdNetworksTest : public ::testing::Test {
 protected:
  // Members are built before SetUp and destroyed after TearDown, so both resets run while env
  // exists.
  void SetUp() override { TaskEnvironment::resetProcessState(); }
  void TearDown() override { TaskEnvironment::resetProcessState(); }
  TaskEnvironment env;
};

TEST_F(AdNetworksTest, RecordsWhatReachedWhichSdkInOrderAndOnWhichThread) {
  meta::setLogLevel(6);
  BackgroundPool::shared().post(TaskPriority::userInitiated, [] { inmobi::setLogLevel(2); });
  // The post only queues the InMobi call. Running it here puts it second in the log, ahead of the
  // two main-thread calls below.
  env.runUntilIdle();
  inmobi::updateAdapterGDPRConsent({{"gdpr", "1"}, {inmobi::kGDPRConsentAvailableKey, "false"}});
  ironsource::setMetaData("do_not_sell", "YES");

  const auto calls = NetworkCallLog::shared().calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], (NetworkCall{"Meta", "setLogLevel", "6"}));
  EXPECT_TRUE(calls[0].onMainThread);
  // A three-field value matches both a main-thread call and a background one, so equality leaves
  // the thread out and it is checked separately.
  EXPECT_EQ(calls[1], (NetworkCall{"InMobi", "setLogLevel", "2"}));
  EXPECT_FALSE(calls[1].onMainThread);
  EXPECT_EQ(calls[2].value, "gdpr=1,gdpr_consent_available=false");
  EXPECT_EQ(NetworkCallLog::shared().callsTo("ironSource").at(0).value, "do_not_sell=YES");
  EXPECT_LT(calls[0].sequence, calls[3].sequence);
}

TEST_F(AdNetworksTest, TheLogKeepsTheLatestCallsOnly) {
  NetworkCallLog& log = NetworkCallLog::shared();
  // Ten calls too many: values "0" to "9" are dropped, so the oldest one kept is "10".
  const std::size_t made = NetworkCallLog::kCapacity + 10;
  for (std::size_t i = 0; i < made; ++i) log.record("Meta", "setLogLevel", std::to_string(i));
  const auto calls = log.calls();
  ASSERT_EQ(calls.size(), NetworkCallLog::kCapacity);
  EXPECT_EQ(calls.front().value, "10");
  EXPECT_EQ(calls.back().value, std::to_string(made - 1));
  // Sequence numbers keep counting when old entries fall out, so n kept entries span n - 1.
  EXPECT_EQ(calls.back().sequence - calls.front().sequence, NetworkCallLog::kCapacity - 1);
  EXPECT_EQ(log.callsTo("Meta").size(), NetworkCallLog::kCapacity);
}

TEST_F(AdNetworksTest, ApsInitialisationCompletesOffTheMainThreadAsScripted) {
  bool done = false, completedOnMain = true;
  ErrorPtr received;
  aps::setInitBehaviour({.latency = 2s, .error = NSError::make("APS", 7, "bad key")});
  aps::initialize("aps-app", {.mraidPolicy = 0, .useGeoLocation = true, .testMode = false, .logLevel = 7},
                  [&](ErrorPtr error) {
                    done = true;
                    completedOnMain = isMainThread();
                    received = error;
                  });
  // The two steps add up to the scripted 2 s, so the completion is due exactly at the end of the
  // second.
  env.advanceBy(1.9s);
  EXPECT_FALSE(done);
  env.advanceBy(0.1s);
  EXPECT_TRUE(done);
  EXPECT_FALSE(completedOnMain);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->errorCode(), 7);
  EXPECT_EQ(NetworkCallLog::shared().callsTo("APS").at(0).value,
            "appKey=aps-app;mraidPolicy=0;useGeoLocation=true;testMode=false;logLevel=7");

  aps::setInitBehaviour({.latency = 0s, .error = nullptr, .neverCompletes = true});
  bool never = false;
  aps::initialize("aps-app", {}, [&](ErrorPtr) { never = true; });
  // True means that no task is left, so the completion is not merely waiting for a later time.
  EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
  EXPECT_FALSE(never);
}

TEST_F(AdNetworksTest, ApsAdMobExtrasCarryTheSlotOfAnApsFormat) {
  struct Case {
    std::string slot;
    int format;
    bool extras;
  };
  // The last two cases get no extras: 2 is not a format APS accepts here, and an empty slot is
  // refused even with a valid format.
  for (const auto& c :
       {Case{"slot-b", aps::AdFormatNumber::banner, true}, Case{"slot-m", aps::AdFormatNumber::mrec, true},
        Case{"slot-i", aps::AdFormatNumber::interstitial, true}, Case{"slot-r", aps::AdFormatNumber::rewarded, true},
        Case{"slot-x", 2, false}, Case{"", aps::AdFormatNumber::banner, false}}) {
    auto extras = aps::adMobExtras(c.slot, c.format);
    ASSERT_EQ(extras.has_value(), c.extras) << c.slot;
    if (!extras) continue;
    EXPECT_EQ(extras->adapterName, aps::kAdMobExtrasAdapterName);
    EXPECT_EQ(extras->parameters.at("slotUUID"), c.slot);
    EXPECT_EQ(extras->parameters.at("adFormat"), std::to_string(c.format));
  }
  // The first three cases logged one call apiece, so index 2 is the interstitial, whose format
  // number is 3.
  EXPECT_EQ(NetworkCallLog::shared().callsTo("APS").at(2).value, "slotUUID=slot-i;adFormat=3");

  aps::setAdMobExtrasAvailable(false);
  EXPECT_FALSE(aps::adMobExtras("slot-b", aps::AdFormatNumber::banner)) << "no bid";
  // The reset also restores the availability switched off above.
  TaskEnvironment::resetProcessState();
  EXPECT_TRUE(aps::adMobExtras("slot-b", aps::AdFormatNumber::banner));
}

}  // namespace
}  // namespace platform::adnetworks
