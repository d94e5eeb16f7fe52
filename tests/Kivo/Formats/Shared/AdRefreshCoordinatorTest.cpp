#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "Kivo/Formats/Shared/Internal/AdRefreshCoordinator.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Views/Window.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;
using platform::ApplicationState;
using platform::ui::Rect;
using platform::ui::View;

// An ad view inside a container inside a 390 x 844 window.
class AdRefreshCoordinatorTest : public ::testing::Test {
 protected:
  AdRefreshCoordinatorTest() {
    window->addSubview(container);
    container->addSubview(ad);
    coordinator->setRefreshHandler([this] { ++refreshes; });
    subscription = coordinator->isVisiblePublisher().sink([this](bool visible) { published.push_back(visible); });
  }
  ~AdRefreshCoordinatorTest() override { platform::TaskEnvironment::resetProcessState(); }

  static void setState(ApplicationState state) { platform::Application::shared().setState(state); }

  platform::TaskEnvironment env;
  const std::shared_ptr<platform::ui::Window> window = std::make_shared<platform::ui::Window>(Rect{0, 0, 390, 844});
  const std::shared_ptr<View> container = std::make_shared<View>(Rect{0, 400, 390, 300});
  const std::shared_ptr<View> ad = std::make_shared<View>(Rect{35, 10, 320, 50});
  std::shared_ptr<AdRefreshCoordinator> coordinator = AdRefreshCoordinator::make(ad);
  int refreshes = 0;
  std::vector<bool> published;
  platform::AnyCancellable subscription;
};

// Only the view's own hidden flag and alpha count: a host may keep the ad's container hidden or
// transparent until the ad has loaded.
TEST_F(AdRefreshCoordinatorTest, SeenOnlyWhenActiveInAWindowItselfShownOpaqueAndOnScreen) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool visible;
  };
  const Case cases[] = {
      {"in its window", [&] {}, true},
      {"out of any window", [&] { container->removeFromSuperview(); }, false},
      {"hidden", [&] { ad->setHidden(true); }, false},
      {"in a hidden container", [&] { container->setHidden(true); }, true},
      {"in a hidden window", [&] { window->setHidden(true); }, true},
      {"alpha 0.01", [&] { ad->setAlpha(0.01); }, false},
      {"alpha 0.011", [&] { ad->setAlpha(0.011); }, true},
      {"in a container at alpha 0", [&] { container->setAlpha(0); }, true},
      {"scrolled below the window",
       [&] {
         container->setFrame(Rect{0, 844, 390, 300});
       },
       false},
      {"overlapping the window's bottom by a point",
       [&] {
         container->setFrame(Rect{0, 833, 390, 300});
       },
       true},
      {"scrolled off its container's top, still on screen",
       [&] {
         container->setBounds(Rect{0, 200, 390, 300});
       },
       true},
      {"of no size yet, placed in the window",
       [&] {
         ad->setFrame(Rect{35, 10, 0, 0});
       },
       true},
      {"of no size, below the window",
       [&] {
         ad->setFrame(Rect{35, 500, 0, 0});
       },
       false},
      {"in the background", [&] { setState(ApplicationState::background); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    coordinator->evaluateVisibility();
    EXPECT_EQ(coordinator->isVisible(), c.visible);
    // Back to the starting tree for the next case.
    setState(ApplicationState::active);
    window->setHidden(false);
    window->addSubview(container);
    container->setHidden(false);
    container->setAlpha(1);
    container->setFrame(Rect{0, 400, 390, 300});
    container->setBounds(Rect{0, 0, 390, 300});
    ad->setHidden(false);
    ad->setAlpha(1);
    ad->setFrame(Rect{35, 10, 320, 50});
  }
}

TEST_F(AdRefreshCoordinatorTest, EveryEvaluationIsPublishedAndANewCoordinatorStartsUnseen) {
  EXPECT_EQ(published, std::vector<bool>{false});
  coordinator->evaluateVisibility();
  coordinator->evaluateVisibility();
  ad->setHidden(true);
  coordinator->evaluateVisibility();
  EXPECT_EQ(published, (std::vector<bool>{false, true, true, false}));
}

TEST_F(AdRefreshCoordinatorTest, RefreshesOnTheIntervalOnlyWhileSeenAndKeepsAPendingTimer) {
  coordinator->evaluateVisibility();
  EXPECT_FALSE(coordinator->isRefreshPending()) << "no interval before the loader exists";

  coordinator->setRefreshInterval(30s);
  coordinator->evaluateVisibility();
  env.advanceBy(20s);
  coordinator->evaluateVisibility();  // leaves the pending timer as it is
  env.advanceBy(10s);
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(coordinator->isRefreshPending()) << "a fired timer waits for the next evaluation";

  coordinator->evaluateVisibility();
  ad->setHidden(true);
  coordinator->evaluateVisibility();
  env.advanceBy(60s);
  EXPECT_EQ(refreshes, 1);
}

// No refresh for an interval that is not greater than 0, a NaN among them, however often the timer
// is asked for (each impression asks again).
TEST_F(AdRefreshCoordinatorTest, AnIntervalNotGreaterThanZeroStartsNoTimer) {
  for (const double seconds : {0.0, -30.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(seconds);
    coordinator->setRefreshInterval(platform::Duration(seconds));
    coordinator->evaluateVisibility();
    EXPECT_TRUE(coordinator->isVisible());
    for (int impression = 0; impression < 3; ++impression) {
      coordinator->stopRefreshTimer();
      coordinator->startRefreshTimer();
      EXPECT_FALSE(coordinator->isRefreshPending());
      env.runUntilIdle();
    }
    env.advanceBy(60s);
    EXPECT_EQ(refreshes, 0);
  }
}

TEST_F(AdRefreshCoordinatorTest, BackgroundStopsTheTimerAndBecomingActiveStartsAFullInterval) {
  coordinator->setRefreshInterval(30s);
  coordinator->evaluateVisibility();
  env.advanceBy(25s);
  setState(ApplicationState::background);
  EXPECT_FALSE(coordinator->isAppActive());
  EXPECT_FALSE(coordinator->isRefreshPending());
  env.advanceBy(60s);
  setState(ApplicationState::active);
  EXPECT_TRUE(coordinator->isAppActive());
  EXPECT_TRUE(coordinator->isVisible());
  env.advanceBy(29s);
  EXPECT_EQ(refreshes, 0);
  env.advanceBy(1s);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(AdRefreshCoordinatorTest, ATimerFiringWhileInactiveSkipsTheRefresh) {
  coordinator->setRefreshInterval(30s);
  coordinator->evaluateVisibility();
  setState(ApplicationState::inactive);  // a system overlay: no notification the coordinator hears
  env.advanceBy(30s);
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(coordinator->isRefreshPending());
}

TEST_F(AdRefreshCoordinatorTest, TheRefreshWaitsWhileTheUserScrolls) {
  coordinator->setRefreshInterval(30s);
  coordinator->evaluateVisibility();
  platform::MainRunLoop::shared().setMode(platform::RunLoopMode::tracking);
  env.advanceBy(40s);
  EXPECT_EQ(refreshes, 0);
  platform::MainRunLoop::shared().setMode(platform::RunLoopMode::defaultMode);
  env.advanceBy(1ms);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(AdRefreshCoordinatorTest, NothingFiresOnceTheCoordinatorIsGone) {
  coordinator->setRefreshInterval(30s);
  coordinator->evaluateVisibility();
  std::weak_ptr<AdRefreshCoordinator> weak = coordinator;
  coordinator.reset();
  EXPECT_TRUE(weak.expired());
  env.advanceBy(60s);
  setState(ApplicationState::background);
  setState(ApplicationState::active);
  EXPECT_EQ(refreshes, 0);
}

}  // namespace
}  // namespace kivo
