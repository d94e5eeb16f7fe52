/*
 * Prepares process-wide state and a visible 390 x 844 window for the ad serving tests, and turns
 * logged AdMob calls and delegate events into strings they can compare.
 */
#include "tests/Platform/AdServing/AdServingTest.h"

#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace platform::adserving {

AdServingTest::AdServingTest() {
  TaskEnvironment::resetProcessState();
  adnetworks::NetworkCallLog::shared().clear();
  window = std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844});
  root = std::make_shared<ui::ViewController>();
  window->setRootViewController(root);
  window->makeKeyAndVisible();
}

AdServingTest::~AdServingTest() { TaskEnvironment::resetProcessState(); }

std::vector<std::string> AdServingTest::adMobCalls() const {
  std::vector<std::string> calls;
  for (const auto& call : adnetworks::NetworkCallLog::shared().callsTo("AdMob")) {
    calls.push_back(call.call + " " + call.value);
  }
  return calls;
}

// The thread is judged when the event arrives, so add must be called directly from the delegate
// callback or handler.
void Heard::add(std::string event) { events.push_back(isMainThread() ? std::move(event) : event + "@background"); }

}  // namespace platform::adserving
