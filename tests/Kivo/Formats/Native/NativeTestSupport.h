#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Telemetry/Internal/AdEventLogger.h"
#include "Kivo/Telemetry/Internal/AdLoadTracker.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/Foundation/Decimal.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/EventRecorder.h"
#include "tests/Support/FakeKivoService.h"

namespace kivo::testing {

inline constexpr const char* kNativeUnitId = "native-1";
inline constexpr const char* kNativeMediationId = "ca-app-pub-1/native";
inline constexpr const char* kHostAppKey = "host-app-key";

// A fresh process with manual time: an app root whose Info.plist has the host's app key, the core
// service as a fake whose app info has the native unit and whose networks are ready, the
// analytics events recorded, and crash markers on.
class NativeTest : public ::testing::Test {
 protected:
  NativeTest() {
    platform::TaskEnvironment::resetProcessState();
    EXPECT_TRUE(root.writeInfoPlist({{"KivoAppKey", kHostAppKey}}));
    recorder.emplace();
    CrashMarkerStore::setMarkerCheckpointsEnabled(true);
    publishUnit();
  }
  ~NativeTest() override { platform::TaskEnvironment::resetProcessState(); }

  static KivoAdUnitItem unitItem(double refreshInterval = 30) {
    KivoAdUnitItem item;
    item.kivoAdUnitId = kNativeUnitId;
    item.mediationAdUnitId = kNativeMediationId;
    item.name = "Native";
    item.type = "native";
    item.refreshInterval = refreshInterval;
    item.feeRate = *platform::Decimal::fromString("0.3");
    return item;
  }
  void publishUnit(double refreshInterval = 30) {
    service->appInfo.send(
        KivoAppInfo{{unitItem(refreshInterval)}, *platform::Decimal::fromString("0.3"), std::nullopt});
    service->provider->ready.send(true);
  }
  static void script(std::vector<platform::adserving::ScriptedLoad> loads) {
    platform::adserving::AdServingScript::shared().setLoads(kNativeMediationId, platform::adserving::AdFormat::native,
                                                            std::move(loads));
  }
  static std::shared_ptr<platform::adserving::ServedAd> servedAd() {
    return platform::adserving::AdServingScript::shared().lastServedAd(kNativeMediationId);
  }
  // Loads that reached the ad-serving SDK.
  static int adLoads() {
    int count = 0;
    for (const auto& call : platform::adnetworks::NetworkCallLog::shared().callsTo("AdMob")) {
      if (call.call == "AdLoader.load") ++count;
    }
    return count;
  }

  std::vector<AdLogEventType> eventTypes() {
    env.runUntilIdle();
    std::vector<AdLogEventType> types;
    for (const AdLogEvent& event : recorder->events()) types.push_back(event.eventType);
    return types;
  }
  platform::Json lastEventPayload() {
    env.runUntilIdle();
    const auto events = recorder->events();
    return events.empty() ? platform::Json() : events.back().payload;
  }
  std::filesystem::path markerFile(const std::string& name) const {
    return root.cachesDirectory() / CrashMarkerStore::kMarkerFolderName / name;
  }
  // The unit's unfinished load in the ad-load tracker, if any.
  std::optional<AdLoadTracker::LoadInfo> trackedLoad() const {
    const auto tracker = CrashMarkerStore::readAdLoadTracker(markerFile(CrashMarkerStore::kAdTrackerFileName));
    if (!tracker) return std::nullopt;
    const auto* entry = tracker->find(kNativeUnitId);
    return entry ? std::optional(*entry) : std::nullopt;
  }

  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
  std::optional<EventRecorder> recorder;  // made after the process state is reset
  const std::shared_ptr<FakeKivoService> service = std::make_shared<FakeKivoService>();
};

}  // namespace kivo::testing
