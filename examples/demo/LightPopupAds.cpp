#include "examples/demo/LightPopupAds.h"

#include <memory>
#include <string>

#include "Kivo/Formats/LightPopup/KivoLightPopupAdLoader.h"
#include "examples/demo/AdListening.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/PresentedAdSteps.h"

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
  auto closedAfter = PresentedAdSteps::showTapAndAwaitClosing(
      host, stage, [&] { popup->show(stage.rootController()); }, impression, paid);
  if (!closedAfter) return closedAfter.error();
  output::step("The popup closed itself " + output::seconds(*closedAfter) + " after show()");
  return {};
}

}  // namespace demo
