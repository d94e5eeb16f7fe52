/*
 * Steps an ad view through the demo: placed, tapped, refreshed and removed. The three steps that
 * wait share one pattern: restart the stage log's clock, take from the log a predicate for the
 * expected callback, then let the host run the main loop until it holds or the guard time is up. A
 * wait that fails is returned at once, before any success line is printed.
 */
#include "examples/demo/ViewAdSteps.h"

#include "Platform/Runtime/Clock.h"
#include "examples/demo/DemoOutput.h"

namespace demo::ViewAdSteps {
namespace {

constexpr double kGuardSeconds = 10;

// Uses the monotonic clock, so a change of the wall clock cannot distort the figure; `start` must
// come from the same clock.
std::string secondsSince(double start) { return output::seconds(platform::Clock::current().monotonicNow() - start); }

}  // namespace

platform::Result<void> placeAndShow(DemoHost& host, FormatStage& stage, const std::string& name, platform::Task place,
                                    bool withPlugin) {
  const auto& log = stage.log();
  log->restartClock();
  // The predicates are taken before `place` is handed over, so callbacks that arrive while it runs
  // are not missed.
  auto loaded = log->heardMore("onAdLoadSuccess");
  auto impression = log->heardMore("onAdImpression");
  // Without the plugin no paid event is awaited: a predicate that always holds leaves the wait
  // below to the load and the impression.
  auto paid = withPlugin ? log->heardMore("plugin event") : std::function<bool()>([] { return true; });
  // Not part of the wait: a failed load does not end the step, it only adds the retry note to the
  // final line.
  auto failed = log->heardMore("onAdLoadFail");
  const double started = platform::Clock::current().monotonicNow();
  auto ran = host.runMainLoopUntil(
      std::move(place), [&] { return loaded() && impression() && paid(); }, kGuardSeconds,
      name + (withPlugin ? " load, impression and paid event" : " load and impression"));
  if (!ran) return ran;
  output::step(name +
               (withPlugin ? " on screen with its impression and paid event " : " on screen with its impression ") +
               secondsSince(started) + " after it was placed" +
               (failed() ? ", the view retrying by itself after its failed load" : ""));
  return {};
}

platform::Result<void> tap(DemoHost& host, FormatStage& stage, const platform::ui::View& ad, const std::string& name) {
  output::step("The user taps the ad (Window::tap); a page it opens, the user closes");
  stage.log()->restartClock();
  auto clicked = stage.log()->heardMore("onAdClicked");
  auto ran = host.runMainLoopUntil([&] { stage.tap(ad); }, clicked, kGuardSeconds, name + " click");
  if (!ran) return ran;
  // A page the click opens is up by now; it is gone once closed.
  bool closing = false;
  // Nothing new is started here; the loop runs until the root controller presents nothing. If the
  // click opened no page, that can hold at the first check, with `closing` still false.
  ran = host.runMainLoopUntil([] {},
                              [&] {
                                // Tried again on each check until one close succeeds, then left
                                // alone while the page goes away; the flag also picks the message
                                // printed below.
                                if (!closing) closing = stage.closeAdScreen();
                                return !stage.rootController()->presentedViewController();
                              },
                              kGuardSeconds, name + " page closing");
  if (ran) output::step(closing ? "Its page opened over the app, and the user closed it" : "No page opened");
  return ran;
}

platform::Result<void> awaitRefresh(DemoHost& host, FormatStage& stage, const std::string& name) {
  output::step("Waiting for the refresh of the unit's short refresh interval (the app info's refreshInterval)");
  stage.log()->restartClock();
  // Taken only now, so the wait is for a further load and not the one that placeAndShow already
  // saw.
  return host.runMainLoopUntil([] {}, stage.log()->heardMore("onAdLoadSuccess"), kGuardSeconds, name + " refresh");
}

void remove(platform::ui::View& view, const std::string& name) {
  view.removeFromSuperview();
  output::step(name + " removed from the window");
}

}  // namespace demo::ViewAdSteps
