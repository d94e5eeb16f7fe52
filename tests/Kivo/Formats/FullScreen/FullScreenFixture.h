#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoDisplayListener.h"
#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoPlugin.h"
#include "Kivo/Values/KivoRewardedListener.h"
#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Kivo/Core/StartUpFixture.h"
#include "tests/Support/RecordingPlugin.h"

namespace kivo::testing {

// Three units, one per full-screen format, and crash markers on from the first launch.
inline constexpr const char* kFullScreenAppInfo =
    R"({"feeRate":0.3,"sdkConfig":{"enableMarkerCheckpoints":true},"adUnits":[)"
    R"({"kivoAdUnitId":"inter-1","mediationAdUnitId":"ca-app-pub-1/inter","name":"Inter","type":"interstitial"},)"
    R"({"kivoAdUnitId":"rewarded-1","mediationAdUnitId":"ca-app-pub-1/rewarded","name":"Rewarded","type":"rewarded"},)"
    R"({"kivoAdUnitId":"appopen-1","mediationAdUnitId":"ca-app-pub-1/appopen","name":"Open","type":"appOpen"}]})";

// What a recording plugin received: the decrypted JSON of each event, with " @background" when it
// arrived off the main thread.
std::vector<std::string> pluginEvents(const RecordingPlugin& plugin);

// A host app on a fresh process with a key window, the SDK's start-up done against the local
// backend (or left for the test) and the crash-marker switch on.
class FullScreenFixture : public StartUpFixture {
 protected:
  FullScreenFixture();
  ~FullScreenFixture() override;

  // Starts the SDK, then captures the log lines at debug level.
  void startSdkAndCaptureLog();
  // What the next loads of a unit's mediation ID do.
  static void script(const std::string& mediationAdUnitId, platform::adserving::AdFormat format,
                     std::vector<platform::adserving::ScriptedLoad> loads);

  // Records what a host callback is told and what it finds on disk: "name", " unit/latency" of the
  // ad info, the detail, then " [phase unit network]" while a callback checkpoint is on disk,
  // " [show]" while the show checkpoint is, and " @background" off the main thread.
  void heard(const std::string& name, const std::optional<KivoAdInfo>& adInfo = std::nullopt,
             const std::string& detail = "");
  bool flagExists(const std::string& name) const;

  // A loader of the format (see FullScreenAdTraits.h) whose listener records every call with
  // heard(); each ad it delivers becomes `loaded`.
  template <class Format>
  std::shared_ptr<typename Format::Loader> listenedLoader(std::shared_ptr<typename Format::Ad>& loaded,
                                                          KivoAdUnit unit = Format::unit()) {
    auto loader = Format::Loader::make(std::move(unit));
    auto& listener = loader->listener();
    listener.onAdLoadSuccess = [this, &loaded](const std::shared_ptr<typename Format::Ad>& ad,
                                               const std::optional<KivoAdInfo>& adInfo) {
      heard("onAdLoadSuccess", adInfo);
      loaded = ad;
    };
    listener.onAdLoadFail = [this](const KivoErrorPtr& error) { heard("onAdLoadFail " + error->debugDescription()); };
    listener.onAdClicked = [this](const std::optional<KivoAdInfo>& adInfo) { heard("onAdClicked", adInfo); };
    listener.onAdImpression = [this](const std::optional<KivoAdInfo>& adInfo) { heard("onAdImpression", adInfo); };
    return loader;
  }
  // The ad's display listener records every call with heard().
  void listenTo(KivoDisplayListener& display);
  void listenTo(KivoRewardedListener& display);
  // The analytics events the backend has received, as "type payload" with the payload's keys in
  // order; flushes the event logger first.
  std::vector<std::string> uploadedEvents();
  // The AdMob calls recorded since start-up, as "call value".
  std::vector<std::string> adMobCalls() const;

  std::vector<std::string> hostLog;
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<platform::ui::ViewController> rootController;
};

}  // namespace kivo::testing
