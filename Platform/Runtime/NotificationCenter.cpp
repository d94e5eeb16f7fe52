/*
 * Delivers each post synchronously, on the posting thread, to the observers registered under its
 * name. The center and the token share a registration: `addObserver` creates it, and resetting or
 * destroying the token marks it removed and takes it off the list. `post` copies the matches under
 * the mutex and calls them after unlocking, so an observer may post, add or remove without
 * deadlock.
 */
#include "Platform/Runtime/NotificationCenter.h"

#include <algorithm>
#include <atomic>

namespace platform {

struct ObservationToken::Registration {
  // Not owned: the center must outlive the tokens that still hold a registration with it.
  NotificationCenter* center;
  std::string name;
  const void* sender;
  NotificationCenter::Observer observer;
  std::atomic<bool> removed{false};
};

ObservationToken::ObservationToken(std::shared_ptr<Registration> registration)
    : registration_(std::move(registration)) {}

ObservationToken::~ObservationToken() { reset(); }

ObservationToken::ObservationToken(ObservationToken&& other) noexcept : registration_(std::move(other.registration_)) {}

ObservationToken& ObservationToken::operator=(ObservationToken&& other) noexcept {
  if (this != &other) {
    reset();
    registration_ = std::move(other.registration_);
  }
  return *this;
}

void ObservationToken::reset() {
  if (!registration_) return;
  // Moving the pointer out empties the token, so a second reset does nothing, and the local keeps
  // the registration alive through `remove`.
  auto registration = std::move(registration_);
  registration->removed.store(true, std::memory_order_release);
  registration->center->remove(registration.get());
}

NotificationCenter& NotificationCenter::defaultCenter() {
  static NotificationCenter* center = new NotificationCenter();  // lives for the process
  return *center;
}

ObservationToken NotificationCenter::addObserver(std::string name, Observer observer, const void* sender) {
  auto registration = std::make_shared<ObservationToken::Registration>();
  registration->center = this;
  registration->name = std::move(name);
  registration->sender = sender;
  registration->observer = std::move(observer);
  std::lock_guard lock(mutex_);
  registrations_.push_back(registration);
  return ObservationToken(std::move(registration));
}

void NotificationCenter::post(const std::string& name, const void* sender) {
  std::vector<std::shared_ptr<ObservationToken::Registration>> matching;
  {
    std::lock_guard lock(mutex_);
    for (const auto& registration : registrations_) {
      // Registering with a null sender accepts posts from any sender; otherwise the pointers must
      // be equal, so a post with a null sender is not delivered.
      if (registration->name == name && (!registration->sender || registration->sender == sender)) {
        matching.push_back(registration);
      }
    }
  }
  const Notification notification{name, sender};
  for (const auto& registration : matching) {
    // Catches a removal made after the copy, for instance by an earlier observer in this loop. A
    // removal on another thread does not wait for a call already begun.
    if (!registration->removed.load(std::memory_order_acquire)) registration->observer(notification);
  }
}

void NotificationCenter::remove(const ObservationToken::Registration* registration) {
  std::shared_ptr<ObservationToken::Registration> removed;  // freed outside the lock
  std::lock_guard lock(mutex_);
  auto it = std::find_if(registrations_.begin(), registrations_.end(),
                         [&](const auto& r) { return r.get() == registration; });
  if (it == registrations_.end()) return;
  removed = std::move(*it);
  registrations_.erase(it);
}

}  // namespace platform
