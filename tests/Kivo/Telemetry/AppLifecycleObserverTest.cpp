/*
 * Drives application state changes through the process-wide Application and checks what the
 * lifecycle observer leaves in the marker file. The observer comes into being on the first call to
 * shared(), so each test sets the state and the checkpoint switch before that call. Time comes
 * from the test environment, which makes the written timestamps exact.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Kivo/Telemetry/Internal/AppLifecycleObserver.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Kivo/Telemetry/MarkerFolderFixture.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

using platform::ApplicationState;
namespace Store = CrashMarkerStore;

class AppLifecycleObserverTest : public testing::MarkerFolderTest {
 protected:
  static void moveTo(ApplicationState state) { platform::Application::shared().setState(state); }
  std::optional<AppLifecycleEvent> lifecycle() { return Store::readLifecycleEvent(file("kivo_lifecycle.json")); }
};

TEST_F(AppLifecycleObserverTest, IsMadeOnceOnFirstUse) {
  EXPECT_EQ(AppLifecycleObserver::shared(), AppLifecycleObserver::shared());
}

TEST_F(AppLifecycleObserverTest, MadeInTheBackgroundItRecordsThatAtOnceOtherwiseNothing) {
  Store::setMarkerCheckpointsEnabled(true);
  struct Case {
    ApplicationState state;
    bool written;
  };
  for (const Case& c : {Case{ApplicationState::active, false}, Case{ApplicationState::inactive, false},
                        Case{ApplicationState::background, true}}) {
    // The state has to be in place before shared() runs, because construction is what is tested:
    // only a start in the background writes a file.
    moveTo(c.state);
    // Clears what an earlier case may have written; removing a missing file is harmless.
    std::filesystem::remove(file("kivo_lifecycle.json"));
    AppLifecycleObserver::shared();
    if (c.written) {
      EXPECT_EQ(lifecycle(), (AppLifecycleEvent{kNow, AppState::background}));
    } else {
      EXPECT_FALSE(exists("kivo_lifecycle.json")) << static_cast<int>(c.state);
    }
    // Drops the shared observer so that the next case constructs a new one. The switch is set
    // again so that the next case does not depend on its surviving the reset.
    platform::TaskEnvironment::resetProcessState();
    Store::setMarkerCheckpointsEnabled(true);
  }
}

TEST_F(AppLifecycleObserverTest, EachBackgroundOrForegroundChangeRewritesTheFile) {
  Store::setMarkerCheckpointsEnabled(true);
  AppLifecycleObserver::shared();
  EXPECT_FALSE(exists("kivo_lifecycle.json"));

  env_.advanceBy(3s);
  moveTo(ApplicationState::background);
  // Timestamps add up across the steps: 3 s gives kNow + 3, and 4 s more gives kNow + 7.
  EXPECT_EQ(lifecycle(), (AppLifecycleEvent{kNow + 3, AppState::background}));

  env_.advanceBy(4s);
  moveTo(ApplicationState::active);
  EXPECT_EQ(lifecycle(), (AppLifecycleEvent{kNow + 7, AppState::foreground}));

  env_.advanceBy(1s);
  moveTo(ApplicationState::inactive);  // resigning active is no lifecycle change of ours
  EXPECT_EQ(lifecycle(), (AppLifecycleEvent{kNow + 7, AppState::foreground}));
}

TEST_F(AppLifecycleObserverTest, WithTheSwitchOffNothingIsWritten) {
  moveTo(ApplicationState::background);
  // Made in the background, so the write at construction is covered as well as those on later
  // changes.
  AppLifecycleObserver::shared();
  moveTo(ApplicationState::active);
  moveTo(ApplicationState::background);
  EXPECT_TRUE(cachesEntries().empty());
}

TEST_F(AppLifecycleObserverTest, ATornDownObserverNoLongerObserves) {
  Store::setMarkerCheckpointsEnabled(true);
  // A weak pointer keeps the test from prolonging the observer's life, so expiry shows that the
  // reset released the last owner.
  std::weak_ptr<AppLifecycleObserver> observer = AppLifecycleObserver::shared();
  platform::TaskEnvironment::resetProcessState();
  EXPECT_TRUE(observer.expired());
  // With the switch on, a missing file can only mean that nobody reacted to the change.
  Store::setMarkerCheckpointsEnabled(true);
  moveTo(ApplicationState::background);
  EXPECT_FALSE(exists("kivo_lifecycle.json"));
}

}  // namespace
}  // namespace kivo
