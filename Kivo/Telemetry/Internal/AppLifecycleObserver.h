#pragma once

#include <memory>

#include "Platform/Runtime/NotificationCenter.h"

namespace kivo {

// Keeps "kivo_lifecycle.json" at the app's last background or foreground change while crash markers
// are on, so that the next launch can tell a crash from the system ending a backgrounded app.
// One per process, made on first use; it observes the application's notifications from then on.
class AppLifecycleObserver {
 public:
  // Makes the observer on first use; if the app is already in the background (markers on), the
  // lifecycle file records that at once.
  static std::shared_ptr<AppLifecycleObserver> shared();

  void appDidEnterBackground();
  void appWillEnterForeground();

  AppLifecycleObserver(const AppLifecycleObserver&) = delete;
  AppLifecycleObserver& operator=(const AppLifecycleObserver&) = delete;
  ~AppLifecycleObserver() = default;  // the tokens remove both observations

 private:
  AppLifecycleObserver() = default;
  static std::shared_ptr<AppLifecycleObserver> make();

  platform::ObservationToken didEnterBackground_;
  platform::ObservationToken willEnterForeground_;
};

}  // namespace kivo
