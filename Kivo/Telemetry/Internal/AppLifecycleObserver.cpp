/*
 * Writes the app's background and foreground changes to the lifecycle file. The first call to
 * shared builds the observer, which subscribes to both notifications and records a background
 * state already in force. Each handler then passes its state to one common function that stamps
 * the time and writes the file.
 */
#include "Kivo/Telemetry/Internal/AppLifecycleObserver.h"

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/ProcessWide.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/Application.h"
#include "Platform/Runtime/Clock.h"

namespace kivo {
namespace {

// The holder is allocated once and never deleted, so it is still usable while static objects are
// destroyed at process exit.
ProcessWide<AppLifecycleObserver>& instance() {
  static auto* holder = new ProcessWide<AppLifecycleObserver>();
  return *holder;
}

// Asks whether checkpoints are on at each change, not once at start, and writes nothing when they
// are off or no file location is available.
void recordLifecycleChange(AppState state) {
  if (!CrashMarkerStore::markerCheckpointsEnabled()) return;
  if (auto location = CrashMarkerStore::markerFileURL(CrashMarkerStore::kLifecycleFileName)) {
    CrashMarkerStore::writeLifecycleEvent(state, platform::Clock::current().now(), *location);
  }
}

// Observes `name` for as long as the observer lives; a notification after it is gone does nothing.
platform::ObservationToken observe(const char* name, const std::weak_ptr<AppLifecycleObserver>& weak,
                                   void (AppLifecycleObserver::*handler)()) {
  return platform::NotificationCenter::defaultCenter().addObserver(
      name, platform::bindWeak(weak, [handler](AppLifecycleObserver& observer, const platform::Notification&) {
        (observer.*handler)();
      }));
}

}  // namespace

std::shared_ptr<AppLifecycleObserver> AppLifecycleObserver::make() {
  // The shared pointer must exist before the subscriptions, because they hold the observer weakly.
  // The constructor is private, which rules out std::make_shared.
  std::shared_ptr<AppLifecycleObserver> observer(new AppLifecycleObserver());
  observer->didEnterBackground_ = observe(platform::kApplicationDidEnterBackgroundNotification, observer,
                                          &AppLifecycleObserver::appDidEnterBackground);
  observer->willEnterForeground_ = observe(platform::kApplicationWillEnterForegroundNotification, observer,
                                           &AppLifecycleObserver::appWillEnterForeground);
  // An app already in the background has had its change before the subscription, so no
  // notification would report it.
  if (platform::Application::shared().state() == platform::ApplicationState::background) {
    recordLifecycleChange(AppState::background);
  }
  return observer;
}

std::shared_ptr<AppLifecycleObserver> AppLifecycleObserver::shared() { return instance().get(&make); }

void AppLifecycleObserver::appDidEnterBackground() { recordLifecycleChange(AppState::background); }

void AppLifecycleObserver::appWillEnterForeground() { recordLifecycleChange(AppState::foreground); }

}  // namespace kivo
