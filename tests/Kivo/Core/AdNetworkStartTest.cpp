#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Networks/Internal/APSNetwork.h"
#include "Kivo/Core/Networks/Internal/AdMobNetwork.h"
#include "Kivo/Core/Networks/Internal/AdNetworkList.h"
#include "Kivo/Core/Networks/Internal/KivoAdProvider.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/AdNetworks/ApsSdk.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/MobileAds.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/MarkerPayload.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

using platform::adnetworks::NetworkCall;
using platform::adnetworks::NetworkCallLog;
using platform::adserving::MobileAds;
namespace aps = platform::adnetworks::aps;

constexpr const char* kApsNothingSet = "appKey=aps-1;mraidPolicy=0;useGeoLocation=true;testMode=false;logLevel=7";

KivoConfiguration configuration(std::optional<std::string> apsAppID = "aps-1") {
  KivoConfiguration config;
  config.apsAppID = std::move(apsAppID);
  return config;
}

PrivacySettings privacy(const std::function<void(PrivacySettings&)>& set) {
  PrivacySettings settings;
  set(settings);
  return settings;
}

std::vector<NetworkCall> callsOnMainThread(bool onMain) {
  std::vector<NetworkCall> out;
  for (const auto& call : NetworkCallLog::shared().calls()) {
    if (call.onMainThread == onMain) out.push_back(call);
  }
  return out;
}

std::vector<std::string> namesOf(const AdNetworkList& networks) {
  std::vector<std::string> names;
  for (const auto& network : networks) names.push_back(network->networkName());
  return names;
}

class AdNetworkStartTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::TaskEnvironment::resetProcessState(); }
  void TearDown() override { platform::TaskEnvironment::resetProcessState(); }

  // Runs one network loop as far as it gets; true when its completion ran.
  bool start(const PrivacySettings& settings, const KivoConfiguration& config = configuration()) {
    return start(*provider, settings, config);
  }
  bool start(KivoAdProvider& on, const PrivacySettings& settings, const KivoConfiguration& config) {
    bool completed = false;
    on.initializeAdNetworks(config, settings, [&] {
      EXPECT_TRUE(platform::isMainThread());
      completed = true;
    });
    env.runUntilIdle();
    return completed;
  }

  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
  std::shared_ptr<KivoAdProvider> provider = std::make_shared<KivoAdProvider>();
};

TEST_F(AdNetworkStartTest, ListHasTenOrElevenNetworksInTheirFixedOrder) {
  const std::vector<std::string> withoutAps = {"Pangle", "InMobi",    "Chartboost", "Applovin", "IronSource",
                                               "Vungle", "Mintegral", "Fyber",      "Meta",     "AdMob"};
  EXPECT_EQ(namesOf(makeAdNetworks(configuration(std::nullopt))), withoutAps);

  std::vector<std::string> withAps = withoutAps;
  withAps.insert(withAps.end() - 1, "APS");
  for (const std::string apsAppID : {"aps-1", ""}) {
    const auto networks = makeAdNetworks(configuration(apsAppID));
    EXPECT_EQ(namesOf(networks), withAps) << "apsAppID \"" << apsAppID << "\"";
    EXPECT_EQ(dynamic_cast<const APSNetwork&>(*networks[9]).appKey, apsAppID);
  }
}

TEST_F(AdNetworkStartTest, NothingSetReachesOnlyTheStartsAndMetaTrackingInOrderOnTheirThreads) {
  ASSERT_TRUE(start(PrivacySettings{}));
  struct Expected {
    NetworkCall call;
    bool onMain;
  };
  const std::vector<Expected> expected = {
      {{"InMobi", "setLogLevel", "0"}, false},
      {{"AppLovin", "setCreativeDebuggerEnabled", "false"}, false},
      {{"Meta", "setAdvertiserTrackingEnabled", "false"}, true},
      {{"Meta", "setLogLevel", "0"}, false},
      {{"APS", "initialize", kApsNothingSet}, false},
      {{"AdMob", "start", ""}, false},
  };
  const auto calls = NetworkCallLog::shared().calls();
  ASSERT_EQ(calls.size(), expected.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i], expected[i].call) << i;
    EXPECT_EQ(calls[i].onMainThread, expected[i].onMain) << calls[i].sdk << " " << calls[i].call;
  }

  NetworkCallLog::shared().clear();
  ASSERT_TRUE(start(PrivacySettings{}, configuration(std::nullopt)));
  EXPECT_TRUE(NetworkCallLog::shared().callsTo("APS").empty());
  EXPECT_EQ(NetworkCallLog::shared().calls().size(), expected.size() - 1);
}

TEST_F(AdNetworkStartTest, EachConsentValueReachesExactlyItsNetworksOnTheMainThread) {
  struct Case {
    const char* name;
    PrivacySettings settings;
    std::vector<NetworkCall> privacyCalls;
  };
  const std::vector<Case> cases = {
      {"consent false",
       privacy([](PrivacySettings& s) { s.hasUserConsent = false; }),
       {{"InMobi", "updateGDPRConsent", "gdpr=1,gdpr_consent_available=false"},
        {"Chartboost", "addDataUseConsent.GDPR", "0"},
        {"AppLovin", "setHasUserConsent", "false"},
        {"ironSource", "setConsent", "false"},
        {"Vungle", "setGDPRStatus", "false"},
        {"Mintegral", "setConsentStatus", "false"},
        {"DTExchange", "setGDPRConsent", "0"},
        {"Meta", "setAdvertiserTrackingEnabled", "false"}}},
      {"consent true, tracking authorized",
       privacy([](PrivacySettings& s) {
         s.hasUserConsent = true;
         s.isTrackingAuthorized = true;
       }),
       {{"InMobi", "updateGDPRConsent", "gdpr=1,gdpr_consent_available=true"},
        {"Chartboost", "addDataUseConsent.GDPR", "1"},
        {"AppLovin", "setHasUserConsent", "true"},
        {"ironSource", "setConsent", "true"},
        {"Vungle", "setGDPRStatus", "true"},
        {"Mintegral", "setConsentStatus", "true"},
        {"DTExchange", "setGDPRConsent", "1"},
        {"Meta", "setAdvertiserTrackingEnabled", "true"}}},
      {"do not sell",
       privacy([](PrivacySettings& s) { s.doNotSell = true; }),
       {{"Chartboost", "addDataUseConsent.CCPA", "0"},
        {"AppLovin", "setDoNotSell", "true"},
        {"ironSource", "setMetaData", "do_not_sell=YES"},
        {"Vungle", "setCCPAStatus", "false"},
        {"Mintegral", "setDoNotTrackStatus", "true"},
        {"Meta", "setAdvertiserTrackingEnabled", "false"}}},
      {"sale allowed",
       privacy([](PrivacySettings& s) { s.doNotSell = false; }),
       {{"Chartboost", "addDataUseConsent.CCPA", "1"},
        {"AppLovin", "setDoNotSell", "false"},
        {"ironSource", "setMetaData", "do_not_sell=NO"},
        {"Vungle", "setCCPAStatus", "true"},
        {"Mintegral", "setDoNotTrackStatus", "false"},
        {"Meta", "setAdvertiserTrackingEnabled", "false"}}},
      {"consent and do not sell: consent first within each network",
       privacy([](PrivacySettings& s) {
         s.hasUserConsent = true;
         s.doNotSell = true;
       }),
       {{"InMobi", "updateGDPRConsent", "gdpr=1,gdpr_consent_available=true"},
        {"Chartboost", "addDataUseConsent.GDPR", "1"},
        {"Chartboost", "addDataUseConsent.CCPA", "0"},
        {"AppLovin", "setHasUserConsent", "true"},
        {"AppLovin", "setDoNotSell", "true"},
        {"ironSource", "setConsent", "true"},
        {"ironSource", "setMetaData", "do_not_sell=YES"},
        {"Vungle", "setGDPRStatus", "true"},
        {"Vungle", "setCCPAStatus", "false"},
        {"Mintegral", "setConsentStatus", "true"},
        {"Mintegral", "setDoNotTrackStatus", "true"},
        {"DTExchange", "setGDPRConsent", "1"},
        {"Meta", "setAdvertiserTrackingEnabled", "false"}}},
      {"strings reach only DT Exchange",
       privacy([](PrivacySettings& s) {
         s.gdprConsentString = "CO-gdpr";
         s.ccpaString = "1YNN";
       }),
       {{"DTExchange", "setGDPRConsentString", "CO-gdpr"},
        {"DTExchange", "setCCPAString", "1YNN"},
        {"Meta", "setAdvertiserTrackingEnabled", "false"}}},
      {"child directed",
       privacy([](PrivacySettings& s) { s.isChildDirected = true; }),
       {{"Meta", "setAdvertiserTrackingEnabled", "false"}, {"AdMob", "setTagForChildDirectedTreatment", "true"}}},
      {"not child directed",
       privacy([](PrivacySettings& s) { s.isChildDirected = false; }),
       {{"Meta", "setAdvertiserTrackingEnabled", "false"}, {"AdMob", "setTagForChildDirectedTreatment", "false"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::TaskEnvironment::resetProcessState();
    ASSERT_TRUE(start(c.settings));
    EXPECT_EQ(callsOnMainThread(true), c.privacyCalls);
    EXPECT_EQ(callsOnMainThread(false).size(), 5u);  // the starts, nothing else
  }
}

TEST_F(AdNetworkStartTest, ChildDirectedTagIsANumberHoldingABool) {
  ASSERT_TRUE(start(privacy([](PrivacySettings& s) { s.isChildDirected = true; })));
  const auto tag = MobileAds::sharedInstance().requestConfiguration().tagForChildDirectedTreatment();
  ASSERT_TRUE(tag);
  EXPECT_TRUE(tag->isBoolean());
  EXPECT_TRUE(tag->boolValue());
}

TEST_F(AdNetworkStartTest, LogLevelsFollowTheCurrentLevelAndTheStartIsLogged) {
  struct Case {
    KivoLogLevel level;
    const char* inMobi;
    const char* meta;
    const char* apsLogLevel;
  };
  for (const Case& c : {Case{KivoLogLevel::off, "0", "0", "7"}, Case{KivoLogLevel::error, "1", "2", "5"},
                        Case{KivoLogLevel::debug, "2", "6", "0"}}) {
    SCOPED_TRACE(rawValue(c.level));
    platform::TaskEnvironment::resetProcessState();
    KivoLogger::setCurrentLevel(c.level);
    testing::LogCapture log;
    ASSERT_TRUE(start(PrivacySettings{}));
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(NetworkCallLog::shared().callsTo("InMobi").at(0).value, c.inMobi);
    EXPECT_EQ(NetworkCallLog::shared().callsTo("Meta").at(1).value, c.meta);
    EXPECT_TRUE(
        NetworkCallLog::shared().callsTo("APS").at(0).value.ends_with(std::string(";logLevel=") + c.apsLogLevel));

    if (c.level != KivoLogLevel::debug) {
      EXPECT_THAT(lines, ::testing::IsEmpty());
      continue;
    }
    const auto indexOf = [&](const std::string& line) {
      return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    };
    const auto begin = indexOf("DEBUG 🚀 SDK 초기화 시작");
    const auto networks = indexOf("DEBUG 🎯 광고 네트워크 초기화 완료");
    const auto done = indexOf("DEBUG 🏁 SDK 초기화 완료");
    ASSERT_NE(begin, lines.size()) << ::testing::PrintToString(lines);
    ASSERT_NE(networks, lines.size()) << ::testing::PrintToString(lines);
    ASSERT_NE(done, lines.size()) << ::testing::PrintToString(lines);
    EXPECT_LT(begin, networks);
    EXPECT_LT(networks, done);
  }
}

TEST_F(AdNetworkStartTest, StartResultsOfApsAndAdMob) {
  auto resultOf = [&](const ADNetwork& network) {
    std::optional<bool> result;
    network.initializeNetwork(configuration(), [&](bool ready) { result = ready; });
    env.runUntilIdle();
    return result;
  };
  using Entry = MobileAds::OwnEntry;
  for (auto [entry, expected] : {std::pair{Entry::ready, true}, {Entry::notReady, false}, {Entry::missing, false}}) {
    MobileAds::sharedInstance().setStartBehaviour({.ownEntry = entry});
    EXPECT_EQ(resultOf(AdMobNetwork{}), expected);
  }
  aps::setInitBehaviour({.error = platform::NSError::make("APS", 3, "invalid app key")});
  EXPECT_EQ(resultOf(APSNetwork{"aps-1"}), true);
}

TEST_F(AdNetworkStartTest, ReadinessTurnsTrueAfterEveryRunOnTheMainThreadAndNeverBack) {
  std::vector<std::pair<bool, bool>> published;  // value, on the main thread
  auto subscription = provider->initializedPublisher().sink(
      [&](const bool& ready) { published.emplace_back(ready, platform::isMainThread()); });
  // Not ready does not matter: every start was attempted.
  MobileAds::sharedInstance().setStartBehaviour({.ownEntry = MobileAds::OwnEntry::notReady});
  EXPECT_TRUE(start(PrivacySettings{}));
  EXPECT_TRUE(start(PrivacySettings{}));
  EXPECT_EQ(published, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}, {true, true}}));
  EXPECT_TRUE(provider->initializedSubject.value());
}

TEST_F(AdNetworkStartTest, OneNetworkAtATimeAndAStartThatNeverReturnsHoldsTheLoop) {
  aps::setInitBehaviour({.latency = 5s, .error = nullptr});
  bool completed = false;
  provider->initializeAdNetworks(configuration(), PrivacySettings{}, [&] { completed = true; });
  env.advanceBy(4.9s);
  EXPECT_TRUE(NetworkCallLog::shared().callsTo("AdMob").empty());
  EXPECT_FALSE(provider->initializedSubject.value());
  env.advanceBy(0.1s);
  EXPECT_EQ(NetworkCallLog::shared().callsTo("AdMob").size(), 1u);
  EXPECT_TRUE(completed);

  auto held = std::make_shared<KivoAdProvider>();
  aps::setInitBehaviour({.latency = 0s, .error = nullptr, .neverCompletes = true});
  EXPECT_FALSE(start(*held, PrivacySettings{}, configuration()));
  EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
  EXPECT_FALSE(held->initializedSubject.value());
  EXPECT_EQ(NetworkCallLog::shared().callsTo("AdMob").size(), 1u);  // only the first run's
}

// A network whose start never returns, as a crash inside it would leave the loop; it notes the
// marker phase it finds while its consent settings are applied.
class HeldNetwork final : public ADNetwork {
 public:
  HeldNetwork(std::unique_ptr<const ADNetwork> inner, std::vector<std::string>& phasesSeen)
      : inner_(std::move(inner)), phasesSeen_(phasesSeen) {}

  std::string networkName() const override { return inner_->networkName(); }
  void initializeNetwork(const KivoConfiguration&, NetworkStartCompletion) const override {}
  void applyPrivacySettings(const PrivacySettings& settings) const override {
    phasesSeen_.push_back(markerPhase().value_or("<none>"));
    inner_->applyPrivacySettings(settings);
  }

  static std::filesystem::path markerFile() {
    return *CrashMarkerStore::markerFileURL("kivo_crash_ad_network_init.flag");
  }
  static std::optional<CrashMarkerInfo> marker() { return CrashMarkerStore::readMarker(markerFile()); }
  static std::optional<std::string> markerPhase() {
    return testing::markerPayload<CheckpointMetadata::AdNetworkInit>(markerFile());
  }

 private:
  std::unique_ptr<const ADNetwork> inner_;
  std::vector<std::string>& phasesSeen_;
};

TEST_F(AdNetworkStartTest, MarkerNamesTheNetworkStepInProgress) {
  CrashMarkerStore::setMarkerCheckpointsEnabled(true);
  const double lifecycleTime = env.clock().now() - 60;
  CrashMarkerStore::writeLifecycleEvent(AppState::background, lifecycleTime,
                                        *CrashMarkerStore::markerFileURL(CrashMarkerStore::kLifecycleFileName));
  std::vector<std::string> phasesSeen;
  KivoAdProvider crashing([&](const KivoConfiguration& config) {
    AdNetworkList networks = makeAdNetworks(config);
    for (auto& network : networks) {
      if (network->networkName() == "Vungle") network = std::make_unique<HeldNetwork>(std::move(network), phasesSeen);
    }
    return networks;
  });
  env.clock().advance(7s);
  EXPECT_FALSE(start(crashing, privacy([](PrivacySettings& s) { s.doNotSell = true; }), configuration()));

  EXPECT_EQ(phasesSeen, std::vector<std::string>{"Vungle:privacy"});
  EXPECT_EQ(NetworkCallLog::shared().callsTo("Vungle").size(), 1u);  // its consent went out first
  const auto marker = HeldNetwork::marker();
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->checkpoint, CrashMarkerCheckpoint::adNetworkInit);
  EXPECT_EQ(HeldNetwork::markerPhase(), "Vungle:preparing");
  EXPECT_EQ(marker->timestamp, env.clock().now());
  EXPECT_EQ(marker->lifecycleEvent, (AppLifecycleEvent{lifecycleTime, AppState::background}));
  EXPECT_EQ(marker->sessionId, currentSessionId());
  EXPECT_TRUE(NetworkCallLog::shared().callsTo("Mintegral").empty());

  // A finished run leaves the last step's marker for the start-up body to remove.
  ASSERT_TRUE(start(PrivacySettings{}));
  EXPECT_EQ(HeldNetwork::markerPhase(), "AdMob:preparing");
}

TEST_F(AdNetworkStartTest, NoMarkerWhileMarkersAreOff) {
  ASSERT_TRUE(start(PrivacySettings{}));
  EXPECT_FALSE(std::filesystem::exists(*CrashMarkerStore::markerFileURL("kivo_crash_ad_network_init.flag")));
}

}  // namespace
}  // namespace kivo
