#include "tests/Kivo/Formats/FullScreen/FullScreenFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "tests/Support/LocalBackend.h"
#include "tests/Support/MarkerPayload.h"
#include "tests/Support/UnorderedJson.h"

namespace kivo::testing {

using namespace std::chrono_literals;

std::vector<std::string> pluginEvents(const RecordingPlugin& plugin) {
  std::vector<std::string> events;
  for (const RecordingPlugin::Delivery& delivery : plugin.deliveries()) {
    const std::optional<std::string> plaintext = plugin.plaintext(delivery);
    std::string entry = !delivery.text ? "<no text>"
                        : plaintext    ? unorderedText(*plaintext).dump()
                                       : "<not decryptable>";
    events.push_back(delivery.onMainThread ? entry : entry + " @background");
  }
  return events;
}

FullScreenFixture::FullScreenFixture() {
  std::ofstream(root.path() / "app-info.json", std::ios::binary) << kFullScreenAppInfo;
  // As the previous launch left it: this process writes crash markers.
  const auto sdkConfig = markerFile(CrashMarkerStore::kSdkConfigFileName);
  std::filesystem::create_directories(sdkConfig.parent_path());
  EXPECT_TRUE(
      platform::FileManager::writeAtomically(sdkConfig, platform::bytesOf(R"({"enableMarkerCheckpoints":true})")));
  window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 390, 844});
  rootController = std::make_shared<platform::ui::ViewController>();
  window->setRootViewController(rootController);
  window->makeKeyAndVisible();
}

FullScreenFixture::~FullScreenFixture() {
  window.reset();
  rootController.reset();
  env.runUntilIdle();
}

void FullScreenFixture::startSdkAndCaptureLog() {
  installHostApp();
  ASSERT_EQ(startSdk(), KivoErrorPtr());
  platform::adnetworks::NetworkCallLog::shared().clear();
  captureLog(KivoLogLevel::debug);
}

void FullScreenFixture::script(const std::string& mediationAdUnitId, platform::adserving::AdFormat format,
                               std::vector<platform::adserving::ScriptedLoad> loads) {
  platform::adserving::AdServingScript::shared().setLoads(mediationAdUnitId, format, std::move(loads));
}

void FullScreenFixture::heard(const std::string& name, const std::optional<KivoAdInfo>& adInfo,
                              const std::string& detail) {
  std::ostringstream line;
  line << name;
  if (adInfo) {
    line << " " << adInfo->adUnitId << "/";
    if (adInfo->latency)
      line << *adInfo->latency;
    else
      line << "-";
  }
  line << detail;
  if (const auto marker = markerPayload<CheckpointMetadata::AdCallback>(markerFile("kivo_crash_ad_callback.flag"))) {
    line << " [" << marker->phase << " " << marker->adUnitId.value_or("-") << " " << marker->adNetwork.value_or("-")
         << "]";
  }
  if (flagExists("kivo_crash_ad_show_crash.flag")) line << " [show]";
  if (!platform::isMainThread()) line << " @background";
  hostLog.push_back(line.str());
}

void FullScreenFixture::listenTo(KivoDisplayListener& display) {
  display.onShown() = [this](const std::optional<KivoAdInfo>& adInfo) { heard("onShown", adInfo); };
  display.onFailedToShow() = [this](const std::optional<KivoAdInfo>& adInfo, const KivoErrorPtr& error) {
    heard("onFailedToShow", adInfo, " " + error->debugDescription());
  };
  display.onDismiss() = [this](const std::optional<KivoAdInfo>& adInfo) { heard("onDismiss", adInfo); };
}

void FullScreenFixture::listenTo(KivoRewardedListener& display) {
  listenTo(static_cast<KivoDisplayListener&>(display));
  display.onEarnedReward() = [this](const std::optional<KivoAdInfo>& adInfo,
                                    const std::optional<KivoRewardedItem>& reward) {
    heard("onEarnedReward", adInfo, reward ? " " + std::to_string(reward->amount) + " " + reward->rewardType : " -");
  };
}

bool FullScreenFixture::flagExists(const std::string& name) const { return std::filesystem::exists(markerFile(name)); }

std::vector<std::string> FullScreenFixture::uploadedEvents() {
  env.advanceBy(6s);  // the flush timer's period
  std::vector<std::string> lines;
  auto store = openLocalBackendEvents(root.path());
  if (!store) return {"<no event store>"};
  auto events = (*store)->recentEvents(100);
  if (!events) return {"<unreadable events>"};
  for (const auto& event : *events) lines.push_back(event.eventType + " " + unorderedText(event.payloadJson).dump());
  return lines;
}

std::vector<std::string> FullScreenFixture::adMobCalls() const {
  std::vector<std::string> calls;
  for (const auto& call : platform::adnetworks::NetworkCallLog::shared().callsTo("AdMob")) {
    calls.push_back(call.call + " " + call.value);
  }
  return calls;
}

}  // namespace kivo::testing
