#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Kivo/Formats/Shared/Internal/AdLoadStateManager.h"
#include "Kivo/Formats/Shared/Internal/AdRefreshCoordinator.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Views/Window.h"

namespace kivo {

void PrintTo(KivoAdLoadingState state, std::ostream* os) {
  static const char* const names[] = {"idle", "syncRequested", "synced", "requested", "received"};
  *os << names[rawValue(state)];
}

namespace {

using namespace std::chrono_literals;
using S = KivoAdLoadingState;
using platform::ui::Rect;

// What the view and the world do to the machine.
enum class Step {
  start,           // the view's construction ends
  setUpOk,         // the set-up delivered a loader
  setUpOkLoading,  // ... whose configuration started a load
  setUpFail,
  request,  // the host's loadAd()
  claim,    // a refresh
  loadOk,
  loadFail,
  noLoads,  // from now on the view's load action starts nothing
  show,
  hide,
  background,
  activate,
  fireRetry,
};

// A manager driven by a real coordinator that watches a real view in a window; the view's two
// actions only count.
struct Machine {
  Machine() {
    view->setHidden(true);
    window->addSubview(view);
    manager->initLoaderAction = [this] { ++setUps; };
    manager->performAdLoadAction = [this] {
      ++loads;
      return loadStarts;
    };
    manager->bindToCoordinator(*coordinator);
  }
  ~Machine() { platform::TaskEnvironment::resetProcessState(); }

  void apply(Step step) {
    const auto error = KivoError::make(KivoError::Code::noFill, "No fill");
    switch (step) {
      case Step::start:
        return manager->startLoaderInitialization();
      case Step::setUpOk:
        return manager->loaderInitializationSucceeded();
      case Step::setUpOkLoading:
        return manager->loaderInitializationSucceeded(true);
      case Step::setUpFail:
        return manager->loaderInitializationFailed(error);
      case Step::request:
        return manager->requestLoad();
      case Step::claim:
        claimed = manager->claimLoad();
        return;
      case Step::loadOk:
        return manager->loadSucceeded();
      case Step::loadFail:
        return manager->loadFailed(error);
      case Step::noLoads:
        loadStarts = false;
        return;
      case Step::show:
      case Step::hide:
        view->setHidden(step == Step::hide);
        return coordinator->evaluateVisibility();
      case Step::background:
        return platform::Application::shared().setState(platform::ApplicationState::background);
      case Step::activate:
        return platform::Application::shared().setState(platform::ApplicationState::active);
      case Step::fireRetry:
        return env.advanceBy(60s);
    }
  }

  platform::TaskEnvironment env;
  const std::shared_ptr<platform::ui::Window> window = std::make_shared<platform::ui::Window>(Rect{0, 0, 390, 844});
  const std::shared_ptr<platform::ui::View> view = std::make_shared<platform::ui::View>(Rect{35, 700, 320, 50});
  const std::shared_ptr<AdRefreshCoordinator> coordinator = AdRefreshCoordinator::make(view);
  const std::shared_ptr<AdLoadStateManager> manager = std::make_shared<AdLoadStateManager>(AdType::banner);
  int setUps = 0;
  int loads = 0;
  bool loadStarts = true;
  std::optional<bool> claimed;
};

struct Row {
  const char* name;
  std::vector<Step> before;  // reaches the row's starting point
  Step step;
  S state;
  bool pending = false;
  int setUps = 0;  // set-up and load actions run by the step itself
  int loads = 0;
  bool retryArmed = false;
  std::optional<bool> claimed = std::nullopt;
};

TEST(AdLoadStateTable, EveryOperationInEveryStateItMeets) {
  using enum Step;
  const Row rows[] = {
      {"set-up starts from idle", {}, start, S::syncRequested, false, 1},
      {"set-up starts whatever the state", {start, setUpOk, request, loadOk}, start, S::syncRequested, false, 1},
      {"set-up done with nothing asked", {start}, setUpOk, S::synced},
      {"set-up done runs the load asked for meanwhile, seen or not",
       {start, request},
       setUpOk,
       S::requested,
       false,
       0,
       1},
      {"a load started by the configuration serves the load asked for", {start, request}, setUpOkLoading, S::requested},
      {"set-up done while seen loads as being shown would", {start, show}, setUpOk, S::requested, false, 0, 1},
      {"set-up done while seen with a load started loads nothing more", {start, show}, setUpOkLoading, S::requested},
      {"set-up failure while seen arms a retry", {show}, setUpFail, S::idle, false, 0, 0, true},
      {"set-up failure unseen arms nothing", {start}, setUpFail, S::idle},
      {"request loads in synced", {start, setUpOk}, request, S::requested, false, 0, 1},
      {"request loads in received", {start, setUpOk, request, loadOk}, request, S::requested, false, 0, 1},
      {"request is dropped while a load is in flight", {start, setUpOk, request}, request, S::requested},
      {"request waits for the set-up", {start}, request, S::syncRequested, true},
      {"request in idle waits and sets up again", {start, setUpFail}, request, S::syncRequested, true, 1},
      {"request cancels the retry before it loads",
       {show, setUpOk, request, loadFail},
       request,
       S::requested,
       false,
       0,
       1},
      {"request dropped in flight still cancels the retry",
       {show, setUpFail, start, setUpOkLoading},
       request,
       S::requested},
      {"a load action that starts nothing leaves synced", {start, setUpOk, noLoads}, request, S::synced, false, 0, 1},
      {"load success", {start, setUpOk, request}, loadOk, S::received},
      {"load failure while seen arms a retry", {show, setUpOk, request}, loadFail, S::synced, false, 0, 0, true},
      {"load failure unseen arms nothing", {start, setUpOk, request}, loadFail, S::synced},
      {"shown in synced loads", {start, setUpOk}, show, S::requested, false, 0, 1},
      {"shown in received does not load", {start, setUpOk, request, loadOk}, show, S::received},
      {"shown in idle sets up again", {start, setUpFail}, show, S::syncRequested, false, 1},
      {"shown during the set-up waits for it", {start}, show, S::syncRequested},
      {"hidden cancels the retry", {show, setUpOk, request, loadFail}, hide, S::synced},
      {"background cancels the retry", {show, setUpOk, request, loadFail}, background, S::synced},
      {"activated in synced while seen loads",
       {show, setUpOk, request, loadFail, background},
       activate,
       S::requested,
       false,
       0,
       1},
      {"activated in idle while seen sets up again",
       {show, setUpFail, background},
       activate,
       S::syncRequested,
       false,
       1},
      {"activated while hidden does nothing", {start, setUpOk, background}, activate, S::synced},
      {"retry fired in idle sets up again", {show, setUpFail}, fireRetry, S::syncRequested, false, 1},
      {"retry fired in synced loads", {show, setUpOk, request, loadFail}, fireRetry, S::requested, false, 0, 1},
      {"refresh claims synced", {start, setUpOk}, claim, S::requested, false, 0, 0, false, true},
      {"refresh claims received", {start, setUpOk, request, loadOk}, claim, S::requested, false, 0, 0, false, true},
      {"refresh claims synced and cancels the retry",
       {show, setUpOk, request, loadFail},
       claim,
       S::requested,
       false,
       0,
       0,
       false,
       true},
      {"refresh refused while a load is in flight",
       {start, setUpOkLoading},
       claim,
       S::requested,
       false,
       0,
       0,
       false,
       false},
      {"refresh refused without a loader", {start}, claim, S::syncRequested, false, 0, 0, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Machine fresh;
    for (Step step : row.before) fresh.apply(step);
    fresh.setUps = fresh.loads = 0;
    fresh.apply(row.step);
    EXPECT_EQ(fresh.manager->loadingState(), row.state);
    EXPECT_EQ(fresh.manager->hasPendingLoadRequest(), row.pending);
    EXPECT_EQ(fresh.setUps, row.setUps);
    EXPECT_EQ(fresh.loads, row.loads);
    EXPECT_EQ(fresh.manager->retryManager().isRetryPending(), row.retryArmed);
    EXPECT_EQ(fresh.claimed, row.claimed);
  }
}

class AdLoadStateManagerTest : public ::testing::Test, protected Machine {};

TEST_F(AdLoadStateManagerTest, BindingHandsOverANewCoordinatorsUnseenViewSoAnEarlyFailureArmsNothing) {
  EXPECT_FALSE(manager->isVisible());
  EXPECT_TRUE(manager->isAppActive());
  apply(Step::start);
  apply(Step::setUpFail);
  EXPECT_FALSE(manager->retryManager().isRetryPending());
  EXPECT_EQ(env.pendingTimerCount(), 0u);
}

TEST_F(AdLoadStateManagerTest, SuccessStartsTheBackOffAgain) {
  apply(Step::show);
  apply(Step::setUpOk);
  for (int failure = 0; failure < 3; ++failure) {
    apply(Step::request);
    apply(Step::loadFail);
    env.advanceBy(60s);
  }
  EXPECT_EQ(manager->retryManager().retryCount(), 3);
  apply(Step::loadOk);
  EXPECT_EQ(manager->retryManager().retryCount(), 0);
  loads = 0;
  apply(Step::loadFail);
  env.advanceBy(999ms);
  EXPECT_EQ(loads, 0);
  env.advanceBy(1ms);
  EXPECT_EQ(loads, 1);
}

}  // namespace
}  // namespace kivo
