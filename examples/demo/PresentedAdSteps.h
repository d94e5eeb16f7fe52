#pragma once

#include <functional>
#include <string>

#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/Task.h"
#include "examples/demo/DemoHost.h"
#include "examples/demo/FormatStage.h"

// What the demo does with an ad presented over the root controller, whichever host presents it,
// after the host printed its show call: `show` makes it, and `reported` holds once the ad has told
// what the host waits for beyond its display and impression (a paid event, a reward); it is made
// before the show. Each step prints what it did and fails with a reason when the ad does not
// answer in time or fails to show.
namespace demo::PresentedAdSteps {

// A full-screen ad: shown, then tapped by the user and closed with its close button. `awaited`
// says what a time-out waited for after "on screen with".
platform::Result<void> showTapAndClose(DemoHost& host, FormatStage& stage, const std::string& name, platform::Task show,
                                       std::function<bool()> reported, const std::string& awaited);
// A light popup: shown and drawn to "light-popup.png", tapped, then left to close itself; the
// seconds from the show call until it closed. `impression`: made before the load, as the popup
// may report it as soon as its ad is in it.
platform::Result<double> showTapAndAwaitClosing(DemoHost& host, FormatStage& stage, platform::Task show,
                                                std::function<bool()> impression, std::function<bool()> reported);

}  // namespace demo::PresentedAdSteps
