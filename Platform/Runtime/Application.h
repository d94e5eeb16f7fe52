#pragma once

#include <atomic>

namespace platform {

enum class ApplicationState { active, inactive, background };

// Names of the application's lifecycle notifications, posted on the main thread.
inline constexpr const char* kApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* kApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
inline constexpr const char* kApplicationDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* kApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";

// The application's state. The host (or a test) moves it; each move posts the notifications the
// platform posts for it, in its order.
class Application {
 public:
  static Application& shared();

  ApplicationState state() const { return state_.load(std::memory_order_acquire); }
  // Call on the main thread.
  void setState(ApplicationState state);

 private:
  Application() = default;
  std::atomic<ApplicationState> state_{ApplicationState::active};
};

}  // namespace platform
