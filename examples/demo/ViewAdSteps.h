#pragma once

#include <string>

#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/Task.h"
#include "Platform/UI/Views/View.h"
#include "examples/demo/DemoHost.h"
#include "examples/demo/FormatStage.h"

// What the demo does with an ad view in the window, whatever its format; each step prints what
// it did and fails with a reason when the ad does not answer in time.
namespace demo::ViewAdSteps {

// Runs `place` on the main thread, then the main loop until the ad has loaded, reported its
// impression and, for a host that registered the demo plugin, its paid event.
platform::Result<void> placeAndShow(DemoHost& host, FormatStage& stage, const std::string& name, platform::Task place,
                                    bool withPlugin = true);
// The user taps the ad; a page the click opens is closed again.
platform::Result<void> tap(DemoHost& host, FormatStage& stage, const platform::ui::View& ad, const std::string& name);
// Until the view has loaded its next ad by itself.
platform::Result<void> awaitRefresh(DemoHost& host, FormatStage& stage, const std::string& name);
// Takes the view out of the window.
void remove(platform::ui::View& view, const std::string& name);

}  // namespace demo::ViewAdSteps
