#include "examples/demo/PresentedAdSteps.h"

#include "Platform/Runtime/Clock.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"

namespace demo::PresentedAdSteps {
namespace {

constexpr double kGuardSeconds = 10;

platform::Result<void> noShowFailure(const std::function<bool()>& failedToShow, const std::string& subject) {
  if (failedToShow()) return demoError(subject + " failed to show, as it says above");
  return {};
}

}  // namespace

platform::Result<void> showTapAndClose(DemoHost& host, FormatStage& stage, const std::string& name, platform::Task show,
                                       std::function<bool()> reported, const std::string& awaited) {
  const auto& log = stage.log();
  log->restartClock();
  // A failure to show ends every wait.
  auto failedToShow = log->heardMore("onFailedToShow");
  auto shown = log->heardMore("onShown");
  auto impression = log->heardMore("onAdImpression");
  auto ran = host.runMainLoopUntil(
      std::move(show), [&] { return (shown() && impression() && reported()) || failedToShow(); }, kGuardSeconds,
      name + " on screen with " + awaited);
  if (!ran) return ran;
  if (auto ok = noShowFailure(failedToShow, "the ad"); !ok) return ok;

  output::step("The user taps the ad, then its close button (Window::tap)");
  auto clicked = log->heardMore("onAdClicked");
  auto dismissed = log->heardMore("onDismiss");
  ran = host.runMainLoopUntil(
      [&] {
        stage.tap(stage.window());
        stage.closeAdScreen();
      },
      [&] { return (clicked() && dismissed()) || failedToShow(); }, kGuardSeconds, name + " click and dismissal");
  if (!ran) return ran;
  return noShowFailure(failedToShow, "the ad");
}

platform::Result<double> showTapAndAwaitClosing(DemoHost& host, FormatStage& stage, platform::Task show,
                                                std::function<bool()> impression, std::function<bool()> reported) {
  const auto& log = stage.log();
  auto shown = log->heardMore("onShown");
  auto failedToShow = log->heardMore("onFailedToShow");
  const double showCalled = platform::Clock::current().monotonicNow();
  auto ran = host.runMainLoopUntil(
      std::move(show), [&] { return (shown() && impression() && reported()) || failedToShow(); }, kGuardSeconds,
      "the light popup on screen");
  if (!ran) return ran.error();
  if (auto ok = noShowFailure(failedToShow, "the light popup"); !ok) return ok.error();
  if (auto written = stage.writePicture(stage.window(), "light-popup"); !written) return written.error();

  output::step("The user taps the card (Window::tap), then leaves the popup to close itself");
  auto clicked = log->heardMore("onAdClicked");
  auto dismissed = log->heardMore("onDismiss");
  ran = host.runMainLoopUntil([&] { stage.tap(stage.window()); }, [&] { return clicked() && dismissed(); },
                              kGuardSeconds, "the light popup's click and its closing");
  if (!ran) return ran.error();
  return platform::Clock::current().monotonicNow() - showCalled;
}

}  // namespace demo::PresentedAdSteps
