/*
 * Runs three full-screen formats through one shared path: make a loader, attach the listener and
 * the plugin, load, show, wait for the expected callbacks, then tap and close. What differs
 * between formats sits in small structs passed as template arguments, so the shared functions need
 * no branches on the format's name. Loading and showing block the caller by running the main loop,
 * while results come back through completions and the stage's callback log.
 */
#include "examples/demo/FullScreenAds.h"

#include <memory>
#include <string>

#include "Kivo/Formats/FullScreen/KivoAppOpenAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoRewardedAdLoader.h"
#include "Platform/Runtime/Clock.h"
#include "examples/demo/AdListening.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/PresentedAdSteps.h"

namespace demo {
namespace {

constexpr double kGuardSeconds = 10;
// A host that finds no fill tries once more.
constexpr int kLoadAttempts = 2;

// What the templates below require of a format: its loader type, the names to print, the ad unit,
// whether it rewards, and how to listen to and show its ad. A new format needs the same members.
struct Interstitial {
  using Loader = kivo::KivoInterstitialAdLoader;
  static constexpr const char* kName = "Interstitial";
  static constexpr const char* kLoaderName = "KivoInterstitialAdLoader";
  static constexpr const char* kUnitId = "demo-interstitial";
  static constexpr const char* kShowCall = "ad->show(rootController)";
  static constexpr bool kRewards = false;
  static void listenToDisplay(kivo::KivoInterstitialAd& ad, const std::shared_ptr<CallbackLog>& log) {
    listen(*ad.interstitialListener(), log);
  }
  static void show(kivo::KivoInterstitialAd& ad, const FormatStage& stage) { ad.show(stage.rootController()); }
};

struct Rewarded {
  using Loader = kivo::KivoRewardedAdLoader;
  static constexpr const char* kName = "Rewarded";
  static constexpr const char* kLoaderName = "KivoRewardedAdLoader";
  static constexpr const char* kUnitId = "demo-rewarded";
  static constexpr const char* kShowCall = "ad->show(rootController)";
  // Makes showAndClose() wait for the reward as well as for the paid event.
  static constexpr bool kRewards = true;
  static void listenToDisplay(kivo::KivoRewardedAd& ad, const std::shared_ptr<CallbackLog>& log) {
    listen(*ad.rewardedAdListener(), log);
    // Set in addition to the display callbacks. The note's name must stay the one showAndClose()
    // waits for, or that wait runs into its time limit.
    ad.rewardedAdListener()->onEarnedReward() = [log](const std::optional<kivo::KivoAdInfo>& info,
                                                      const std::optional<kivo::KivoRewardedItem>& reward) {
      log->note("onEarnedReward", (reward ? std::to_string(reward->amount) + " " + reward->rewardType : "no reward") +
                                      "; " + CallbackLog::describe(info));
    };
  }
  static void show(kivo::KivoRewardedAd& ad, const FormatStage& stage) { ad.show(stage.rootController()); }
};

struct AppOpen {
  using Loader = kivo::KivoAppOpenAdLoader;
  static constexpr const char* kName = "App open";
  static constexpr const char* kLoaderName = "KivoAppOpenAdLoader";
  static constexpr const char* kUnitId = "demo-app-open";
  static constexpr const char* kShowCall = "ad->show() over the key window";
  static constexpr bool kRewards = false;
  static void listenToDisplay(kivo::KivoAppOpenAd& ad, const std::shared_ptr<CallbackLog>& log) {
    listen(*ad.appOpenAdListener(), log);
  }
  // Takes the stage only to match the other formats' signature; this ad is shown without a
  // controller.
  static void show(kivo::KivoAppOpenAd& ad, const FormatStage&) { ad.show(); }
};

// Loads one ad, trying again after a reported failure. The result is an ad that is not null, or an
// error.
template <class Format>
platform::Result<typename Format::Loader::Ad> load(DemoHost& host, FormatStage& stage,
                                                   typename Format::Loader& loader) {
  using Ad = typename Format::Loader::Ad;
  // Needs no end condition: an ad, a failed wait or the last failed attempt returns from inside.
  for (int attempt = 1;; ++attempt) {
    output::step(attempt == 1 ? "loader->loadAd()" : "loader->loadAd() again, as a host does after a failed load");
    stage.log()->restartClock();
    Ad ad;
    bool failed = false;
    double started = 0;
    double took = 0;
    auto ran = host.runMainLoopUntil(
        [&] {
          // Read inside the task, so the time printed leaves out any wait before the main thread
          // gets to it.
          started = platform::Clock::current().monotonicNow();
          // The completion comes after the listener's callback, on the main thread.
          loader.loadAd([&](Ad loaded, const kivo::KivoErrorPtr&) {
            took = platform::Clock::current().monotonicNow() - started;
            ad = std::move(loaded);
            // A null ad is the sign of failure. Either outcome makes the condition below true, so
            // a failed load ends the wait at once instead of using up the guard time.
            failed = !ad;
          });
        },
        [&] { return ad || failed; }, kGuardSeconds, std::string(Format::kName) + " load");
    // A wait that fails is not tried again; only a load that reported its failure is.
    if (!ran) return ran.error();
    if (ad) {
      output::step("loaded in " + output::seconds(took) + "; ad info: " + CallbackLog::describe(ad->adInfo()));
      return ad;
    }
    output::step("the load failed after " + output::seconds(took));
    // With two attempts, a failure at attempt 1 goes round the loop again and one at attempt 2
    // returns here.
    if (attempt == kLoadAttempts) return demoError(std::string(Format::kName) + " did not load, as it says above");
  }
}

template <class Format>
platform::Result<void> showAndClose(DemoHost& host, FormatStage& stage, typename Format::Loader& loader) {
  auto ad = load<Format>(host, stage, loader);
  if (!ad) return ad.error();
  const auto& log = stage.log();
  // Attached before the ad is shown, so the first display callbacks are noted too.
  Format::listenToDisplay(**ad, log);
  output::step(std::string(Format::kShowCall) + "; the ad reports its impression and its paid event" +
               (Format::kRewards ? ", then the reward" : ""));
  // Both conditions are made before the show call, so a note that comes as soon as the ad appears
  // is not missed.
  auto paid = log->heardMore("plugin event");
  // Without a reward the second condition is true from the start, which leaves the paid event
  // alone to wait for.
  auto rewarded = Format::kRewards ? log->heardMore("onEarnedReward") : std::function<bool()>([] { return true; });
  return PresentedAdSteps::showTapAndClose(
      host, stage, Format::kName, [&] { Format::show(**ad, stage); }, [&] { return paid() && rewarded(); },
      "its impression and paid event");
}

template <class Format>
platform::Result<void> runFormat(DemoHost& host, FormatStage& stage) {
  output::step(std::string(Format::kName) + ": " + Format::kLoaderName + "::make({\"" + Format::kUnitId +
               "\"}), its listener set, loader->registerPlugin(demo plugin)");
  auto loader = Format::Loader::make(kivo::KivoAdUnit{Format::kUnitId, std::nullopt});
  // The listener and the plugin are in place before the first load, so a failed first attempt
  // shows in the log as well.
  listen(loader->listener(), stage.log());
  loader->registerPlugin(stage.plugin());
  return showAndClose<Format>(host, stage, *loader);
}

}  // namespace

platform::Result<void> FullScreenAds::run(DemoHost& host, FormatStage& stage) {
  // The first format that fails ends the run, and its error becomes the scenario's result.
  if (auto ran = runFormat<Interstitial>(host, stage); !ran) return ran;
  if (auto ran = runFormat<Rewarded>(host, stage); !ran) return ran;
  return runFormat<AppOpen>(host, stage);
}

}  // namespace demo
