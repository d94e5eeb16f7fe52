#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "Platform/Base/BindWeak.h"
#include "Platform/Reactive/Publisher.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/OneShotTimer.h"

namespace platform::detail {

template <class T, class E>
class TimeoutSubscription final : public Cancellable, public std::enable_shared_from_this<TimeoutSubscription<T, E>> {
 public:
  TimeoutSubscription(Subscriber<T, E> down, Duration interval, E error)
      : down_(std::move(down)), interval_(interval), error_(std::move(error)) {}

  void start(const Publisher<T, E>& upstream) {
    // The limit counts from the subscription, on whichever thread it is made; the timer itself
    // belongs to the main thread.
    const double deadline = Clock::current().monotonicNow() + interval_.count();
    onMain([deadline](TimeoutSubscription& self) { self.arm(Duration(deadline - Clock::current().monotonicNow())); });
    AnyCancellable subscription = upstream.subscribe(Subscriber<T, E>{
        bindWeak(this, &TimeoutSubscription::receiveValue), bindWeak(this, &TimeoutSubscription::receiveCompletion)});
    std::lock_guard lock(mutex_);
    if (done_) return;  // cancelled meanwhile; `subscription` cancels on scope exit
    upstream_ = std::move(subscription);
  }

  void cancel() override {
    if (done_.exchange(true)) return;
    finish();
  }

 private:
  // Runs `step` on the main thread unless the subscription is gone by then.
  template <class Step>
  void onMain(Step step) {
    MainQueue::async(bindWeak(this, std::move(step)));
  }

  // Any thread.
  void receiveValue(const T& v) {
    onMain([v](TimeoutSubscription& self) { self.deliverValue(v); });
  }
  void receiveCompletion(const Completion<E>& c) {
    onMain([c](TimeoutSubscription& self) { self.deliverCompletion(c); });
  }

  // Main thread, as every step below.
  void arm(Duration delay) {
    if (done_) return;
    timer_.start(delay, bindWeak(this, &TimeoutSubscription::fire));
  }

  void deliverValue(const T& v) {
    if (done_) return;
    arm(interval_);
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

  // Any thread. The timer stops on the main thread; should it fire first, it finds `done_` set.
  void finish() {
    onMain([](TimeoutSubscription& self) { self.timer_.stop(); });
    AnyCancellable upstream;
    {
      std::lock_guard lock(mutex_);
      upstream = std::move(upstream_);
    }
    upstream.cancel();
  }

  const Subscriber<T, E> down_;
  const Duration interval_;
  const E error_;
  std::atomic<bool> done_{false};
  std::mutex mutex_;
  AnyCancellable upstream_;
  OneShotTimer timer_;  // main thread only
};

}  // namespace platform::detail

namespace platform {

template <class T, class E>
Publisher<T, E> Publisher<T, E>::timeout(Duration interval, E error) const {
  Publisher upstream = *this;
  return Publisher([upstream, interval, error](Subscriber<T, E> down) {
    auto subscription = std::make_shared<detail::TimeoutSubscription<T, E>>(std::move(down), interval, error);
    subscription->start(upstream);
    return AnyCancellable(subscription);
  });
}

}  // namespace platform
