#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "Platform/Reactive/Publisher.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/Timer.h"

namespace platform::detail {

template <class T, class E>
class TimeoutSubscription final : public Cancellable, public std::enable_shared_from_this<TimeoutSubscription<T, E>> {
 public:
  TimeoutSubscription(Subscriber<T, E> down, double seconds, E error)
      : down_(std::move(down)), seconds_(seconds), error_(std::move(error)) {}

  void start(const Publisher<T, E>& upstream) {
    arm();
    std::weak_ptr<TimeoutSubscription> weak = this->shared_from_this();
    AnyCancellable subscription = upstream.subscribe(Subscriber<T, E>{[weak](const T& v) {
                                                                        MainQueue::async([weak, v] {
                                                                          if (auto self = weak.lock())
                                                                            self->deliverValue(v);
                                                                        });
                                                                      },
                                                                      [weak](const Completion<E>& c) {
                                                                        MainQueue::async([weak, c] {
                                                                          if (auto self = weak.lock())
                                                                            self->deliverCompletion(c);
                                                                        });
                                                                      }});
    std::lock_guard lock(mutex_);
    if (done_) return;  // cancelled meanwhile; `subscription` cancels on scope exit
    upstream_ = std::move(subscription);
  }

  void cancel() override {
    if (done_.exchange(true)) return;
    finish();
  }

 private:
  void arm() {
    std::weak_ptr<TimeoutSubscription> weak = this->shared_from_this();
    auto timer = Timer::scheduled(seconds_, false, [weak](Timer&) {
      if (auto self = weak.lock()) self->fire();
    });
    std::shared_ptr<Timer> previous;
    {
      std::lock_guard lock(mutex_);
      previous = std::exchange(timer_, timer);
    }
    if (previous) previous->invalidate();
    if (done_) timer->invalidate();
  }

  void deliverValue(const T& v) {
    if (done_) return;
    arm();
    down_.value(v);
  }

  void deliverCompletion(const Completion<E>& c) {
    if (done_.exchange(true)) return;
    finish();
    down_.completion(c);
  }

  void fire() {
    if (done_.exchange(true)) return;
    finish();
    down_.completion(Completion<E>::failure(error_));
  }

  void finish() {
    std::shared_ptr<Timer> timer;
    AnyCancellable upstream;
    {
      std::lock_guard lock(mutex_);
      timer = std::move(timer_);
      upstream = std::move(upstream_);
    }
    if (timer) timer->invalidate();
    upstream.cancel();
  }

  const Subscriber<T, E> down_;
  const double seconds_;
  const E error_;
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  std::shared_ptr<Timer> timer_;
  AnyCancellable upstream_;
};

}  // namespace platform::detail

namespace platform {

template <class T, class E>
Publisher<T, E> Publisher<T, E>::timeout(double seconds, E error) const {
  Publisher upstream = *this;
  return Publisher([upstream, seconds, error](Subscriber<T, E> down) {
    auto subscription = std::make_shared<detail::TimeoutSubscription<T, E>>(std::move(down), seconds, error);
    subscription->start(upstream);
    return AnyCancellable(subscription);
  });
}

}  // namespace platform
