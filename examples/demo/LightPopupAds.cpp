#include "examples/demo/LightPopupAds.h"

#include <memory>
#include <string>

#include "Kivo/Formats/LightPopup/KivoLightPopupAdLoader.h"
#include "Platform/Runtime/Clock.h"
#include "examples/demo/AdListening.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"

namespace demo {
namespace {

constexpr const char* kUnitId = "demo-light-popup";
constexpr double kGuardSeconds = 10;

}  // namespace

platform::Result<void> LightPopupAds::run(DemoHost& host, FormatStage& stage) {
  const auto& log = stage.log();
  output::step(std::string("KivoLightPopupAdLoader::make({\"") + kUnitId +
               "\"}), its listener set, registerPlugin(demo plugin), loadAd()");
  auto loader = kivo::KivoLightPopupAdLoader::make(kivo::KivoAdUnit{kUnitId, std::nullopt});
  listen(loader->listener(), log);
  std::shared_ptr<kivo::KivoLightPopupAd> popup;
  loader->listener().onAdLoadSuccess = [noted = loader->listener().onAdLoadSuccess, &popup](
                                           const std::shared_ptr<kivo::KivoLightPopupAd>& ad,
                                           const std::optional<kivo::KivoAdInfo>& info) {
    popup = ad;
    noted(ad, info);
  };
  loader->registerPlugin(stage.plugin());
  log->restartClock();
  // The popup's card reports the impression and the paid event once its ad is in it.
  auto impression = log->heardMore("onAdImpression");
  auto paid = log->heardMore("plugin event");
  auto failed = log->heardMore("onAdLoadFail");
  auto ran = host.runMainLoopUntil([&] { loader->loadAd(); }, [&] { return popup || failed(); }, kGuardSeconds,
                                   "the light popup's load");
  if (!ran) return ran;
  if (!popup) return demoError("the light popup did not load, as it says above");

  output::step("popup->show(rootController); it reports its impression and its paid event");
  listen(popup->lightPopupAdListener(), log);
  auto shown = log->heardMore("onShown");
  auto failedToShow = log->heardMore("onFailedToShow");
  const double showCalled = platform::Clock::current().monotonicNow();
  ran = host.runMainLoopUntil([&] { popup->show(stage.rootController()); },
                              [&] { return (shown() && impression() && paid()) || failedToShow(); }, kGuardSeconds,
                              "the light popup on screen");
  if (!ran) return ran;
  if (failedToShow()) return demoError("the light popup failed to show, as it says above");
  if (auto written = stage.writePicture(stage.window(), "light-popup"); !written) return written.error();

  output::step("The user taps the card (Window::tap), then leaves the popup to close itself");
  auto clicked = log->heardMore("onAdClicked");
  auto dismissed = log->heardMore("onDismiss");
  ran = host.runMainLoopUntil([&] { stage.tap(stage.window()); }, [&] { return clicked() && dismissed(); },
                              kGuardSeconds, "the light popup's click and its closing");
  if (!ran) return ran;
  output::step("The popup closed itself " + output::seconds(platform::Clock::current().monotonicNow() - showCalled) +
               " after show()");
  return {};
}

}  // namespace demo
