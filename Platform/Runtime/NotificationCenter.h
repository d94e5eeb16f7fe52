#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct Notification {
  std::string name;
  const void* sender = nullptr;
};

// Removes its observer when destroyed or reset. Move-only.
class ObservationToken {
 public:
  ObservationToken() = default;
  ~ObservationToken();
  ObservationToken(ObservationToken&& other) noexcept;
  ObservationToken& operator=(ObservationToken&& other) noexcept;
  ObservationToken(const ObservationToken&) = delete;
  ObservationToken& operator=(const ObservationToken&) = delete;

  void reset();
  explicit operator bool() const { return static_cast<bool>(registration_); }

  struct Registration;

 private:
  friend class NotificationCenter;
  explicit ObservationToken(std::shared_ptr<Registration> registration);
  std::shared_ptr<Registration> registration_;
};

// Publish-subscribe by name. Observers run on the posting thread, in the order they were added.
class NotificationCenter {
 public:
  using Observer = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // Observes `name` from `sender`, or from any sender when `sender` is null.
  [[nodiscard]] ObservationToken addObserver(std::string name, Observer observer, const void* sender = nullptr);
  void post(const std::string& name, const void* sender = nullptr);

 private:
  friend class ObservationToken;
  void remove(const ObservationToken::Registration* registration);

  std::mutex mutex_;
  std::vector<std::shared_ptr<ObservationToken::Registration>> registrations_;
};

}  // namespace platform
