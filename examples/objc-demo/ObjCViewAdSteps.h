#pragma once

#import <Foundation/Foundation.h>

#include <functional>
#include <string>
#include <string_view>

#import "KivoObjCBridge/UIKit/UIView.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/Task.h"
#include "examples/demo/DemoHost.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/FormatStage.h"

// What the Objective-C host's view formats share beyond the demo's own view steps.
namespace demo::ObjCViewAdSteps {

// Runs `place` on the main thread, then the main loop until the ad has loaded and reported its
// impression; then draws the view `placed` gives to "<picture>.png".
platform::Result<void> placeShowAndDraw(DemoHost& host, FormatStage& stage, const std::string& name,
                                        platform::Task place, const std::function<UIView*()>& placed,
                                        std::string_view picture);

// Takes the view out of the root view and lets go of its delegate, which it does not retain.
template <class AdView>
void remove(AdView* view, const std::string& name) {
  if (view == nil) return;
  [view removeFromSuperview];
  view.delegate = nil;
  output::step(name + " removed from the root view: [view removeFromSuperview]");
}

}  // namespace demo::ObjCViewAdSteps
