#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/Base/BindWeak.h"
#include "Platform/Reactive/Publisher.h"

namespace platform {

namespace detail {

// One subscriber of a subject. Deliveries to it are serialised, so it never sees an older value
// after a newer one; a cancelled subscription receives nothing more.
template <class T, class E>
struct SubjectSubscription final : Cancellable {
  Subscriber<T, E> subscriber;
  std::atomic<bool> cancelled{false};
  std::recursive_mutex delivery;
  std::function<void(SubjectSubscription*)> detach;

  void deliverValue(const T& v) {
    std::lock_guard lock(delivery);
    if (!cancelled) subscriber.value(v);
  }
  void deliverCompletion(const Completion<E>& c) {
    std::lock_guard lock(delivery);
    if (!cancelled.exchange(true)) subscriber.completion(c);
  }
  void cancel() override {
    if (cancelled.exchange(true)) return;
    if (detach) detach(this);
  }
};

template <class T, class E>
class SubjectCore : public std::enable_shared_from_this<SubjectCore<T, E>> {
 public:
  explicit SubjectCore(T initial) : value_(std::move(initial)) {}

  T value() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  void send(T v) {
    std::vector<std::shared_ptr<SubjectSubscription<T, E>>> targets;
    {
      std::lock_guard lock(mutex_);
      if (completion_) return;
      value_ = v;
      targets = subscriptions_;
    }
    for (const auto& s : targets) s->deliverValue(v);
  }

  void sendCompletion(Completion<E> c) {
    std::vector<std::shared_ptr<SubjectSubscription<T, E>>> targets;
    {
      std::lock_guard lock(mutex_);
      if (completion_) return;
      completion_ = c;
      targets.swap(subscriptions_);
    }
    for (const auto& s : targets) s->deliverCompletion(c);
  }

  AnyCancellable subscribe(Subscriber<T, E> subscriber) {
    auto subscription = std::make_shared<SubjectSubscription<T, E>>();
    subscription->subscriber = std::move(subscriber);
    subscription->detach = bindWeak(this, &SubjectCore::remove);
    // The current value goes out before any later send can reach this subscriber.
    std::unique_lock delivery(subscription->delivery);
    std::optional<T> current;
    std::optional<Completion<E>> completion;
    {
      std::lock_guard lock(mutex_);
      if (completion_) {
        completion = completion_;
      } else {
        current = value_;
        subscriptions_.push_back(subscription);
      }
    }
    if (completion) {
      delivery.unlock();
      subscription->deliverCompletion(*completion);
    } else {
      if (!subscription->cancelled) subscription->subscriber.value(*current);
    }
    return AnyCancellable(subscription);
  }

 private:
  void remove(SubjectSubscription<T, E>* s) {
    std::shared_ptr<SubjectSubscription<T, E>> removed;  // freed outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(subscriptions_.begin(), subscriptions_.end(), [&](const auto& p) { return p.get() == s; });
    if (it == subscriptions_.end()) return;
    removed = std::move(*it);
    subscriptions_.erase(it);
  }

  mutable std::mutex mutex_;
  T value_;
  std::optional<Completion<E>> completion_;
  std::vector<std::shared_ptr<SubjectSubscription<T, E>>> subscriptions_;
};

}  // namespace detail

// Holds a current value and hands it to every new subscriber at once, then every later value.
// send() may be called from any thread; subscribers run on the sending thread.
template <class T, class E = Never>
class CurrentValueSubject {
 public:
  explicit CurrentValueSubject(T initial) : core_(std::make_shared<detail::SubjectCore<T, E>>(std::move(initial))) {}

  T value() const { return core_->value(); }
  void send(T value) { core_->send(std::move(value)); }
  void sendCompletion(Completion<E> completion) { core_->sendCompletion(std::move(completion)); }

  Publisher<T, E> publisher() const {
    auto core = core_;
    return Publisher<T, E>([core](Subscriber<T, E> s) { return core->subscribe(std::move(s)); });
  }

 private:
  std::shared_ptr<detail::SubjectCore<T, E>> core_;
};

// A property that publishes on every assignment (also of an equal value) and once on subscribe.
template <class T>
class Published {
 public:
  explicit Published(T initial = T{}) : subject_(std::move(initial)) {}

  T get() const { return subject_.value(); }
  void set(T value) { subject_.send(std::move(value)); }
  Published& operator=(T value) {
    set(std::move(value));
    return *this;
  }
  Publisher<T, Never> publisher() const { return subject_.publisher(); }

 private:
  CurrentValueSubject<T, Never> subject_;
};

}  // namespace platform
