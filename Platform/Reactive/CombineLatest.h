/*
 * Joins two publishers into a stream of pairs. A subscription stores the latest value of each side
 * and, once both are present, sends a pair for each new value. `delivery_` serialises the calls
 * downstream, `mutex_` guards the stored values and upstream handles, and `done_` lets just one
 * ending win. `delivery_` is taken before `mutex_`, and `mutex_` is released before calling
 * downstream or cancelling an upstream.
 */
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "Platform/Base/BindWeak.h"
#include "Platform/Reactive/Publisher.h"

namespace platform {

namespace detail {

template <class A, class B, class E>
class CombineLatestSubscription final : public Cancellable,
                                        public std::enable_shared_from_this<CombineLatestSubscription<A, B, E>> {
 public:
  using Pair = std::pair<A, B>;
  explicit CombineLatestSubscription(Subscriber<Pair, E> down) : down_(std::move(down)) {}

  void start(const Publisher<A, E>& a, const Publisher<B, E>& b) {
    AnyCancellable first = a.subscribe(Subscriber<A, E>{bindWeak(this, &CombineLatestSubscription::receiveFirst),
                                                        bindWeak(this, &CombineLatestSubscription::receiveCompletion)});
    AnyCancellable second =
        b.subscribe(Subscriber<B, E>{bindWeak(this, &CombineLatestSubscription::receiveSecond),
                                     bindWeak(this, &CombineLatestSubscription::receiveCompletion)});
    std::lock_guard lock(mutex_);
    // The stream may have ended while subscribing, when release() had no handles to find. The two
    // locals then cancel on return, after the lock is freed, as it was declared last.
    if (done_) return;
    first_ = std::move(first);
    second_ = std::move(second);
  }

  void cancel() override {
    if (done_.exchange(true)) return;
    release();
  }

 private:
  void receiveFirst(const A& v) { receive(&a_, v); }
  void receiveSecond(const B& v) { receive(&b_, v); }

  template <class V>
  void receive(std::optional<V>* slot, const V& v) {
    // Held from storing to sending, so pairs leave in the order they were formed. Recursive, since
    // a handler may send to an upstream on the same thread.
    std::lock_guard delivery(delivery_);
    std::optional<Pair> pair;
    {
      std::lock_guard lock(mutex_);
      if (done_) return;
      *slot = v;
      // With a = 1 and no b nothing goes out; b = 2 then gives (1, 2), and b = 3 gives (1, 3).
      if (a_ && b_) pair.emplace(*a_, *b_);
    }
    // cancel() does not wait for `delivery_`, so it may have come since the check above.
    if (pair && !done_) down_.value(*pair);
  }

  void receiveCompletion(const Completion<E>& c) {
    std::lock_guard delivery(delivery_);
    {
      std::lock_guard lock(mutex_);
      if (done_) return;
      // A failure ends the pair at once, but a first finish is only counted: the other side goes
      // on pairing with the finished side's last value.
      if (c.isFinished() && ++finished_ < 2) return;
    }
    if (done_.exchange(true)) return;
    release();
    down_.completion(c);
  }

  void release() {
    AnyCancellable first, second;
    {
      std::lock_guard lock(mutex_);
      first = std::move(first_);
      second = std::move(second_);
    }
    first.cancel();
    second.cancel();
  }

  const Subscriber<Pair, E> down_;
  std::recursive_mutex delivery_;
  std::mutex mutex_;
  std::atomic<bool> done_{false};
  std::optional<A> a_;
  std::optional<B> b_;
  int finished_ = 0;
  AnyCancellable first_, second_;
};

}  // namespace detail

// Once both have delivered, every new value of either gives the pair of their latest values.
template <class A, class B, class E>
Publisher<std::pair<A, B>, E> combineLatest(const Publisher<A, E>& a, const Publisher<B, E>& b) {
  return Publisher<std::pair<A, B>, E>([a, b](Subscriber<std::pair<A, B>, E> down) {
    auto subscription = std::make_shared<detail::CombineLatestSubscription<A, B, E>>(std::move(down));
    subscription->start(a, b);
    return AnyCancellable(subscription);
  });
}

}  // namespace platform
