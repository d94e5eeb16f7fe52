#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "Platform/Reactive/Cancellable.h"
#include "Platform/Runtime/Duration.h"

namespace platform {

// The failure type of a stream that cannot fail.
struct Never {};

template <class E>
class Completion {
 public:
  static Completion finished() { return Completion(); }
  static Completion failure(E error) { return Completion(std::move(error)); }
  bool isFinished() const { return !error_.has_value(); }
  const E& error() const { return *error_; }

 private:
  Completion() = default;
  explicit Completion(E error) : error_(std::move(error)) {}
  std::optional<E> error_;
};

template <class T, class E>
struct Subscriber {
  std::function<void(const T&)> receiveValue;
  std::function<void(const Completion<E>&)> receiveCompletion;

  void value(const T& v) const {
    if (receiveValue) receiveValue(v);
  }
  void completion(const Completion<E>& c) const {
    if (receiveCompletion) receiveCompletion(c);
  }
};

// A type-erased stream of values of T that may end with a failure of E. Subscribing returns the
// subscription; values reach the subscriber on the thread that sends them, unless an operator
// (timeout) says otherwise.
template <class T, class E = Never>
class Publisher {
 public:
  using Output = T;
  using Failure = E;
  using SubscribeFunction = std::function<AnyCancellable(Subscriber<T, E>)>;

  explicit Publisher(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

  [[nodiscard]] AnyCancellable subscribe(Subscriber<T, E> subscriber) const {
    return subscribe_(std::move(subscriber));
  }

  [[nodiscard]] AnyCancellable sink(std::function<void(const T&)> receiveValue,
                                    std::function<void(const Completion<E>&)> receiveCompletion = {}) const {
    return subscribe(Subscriber<T, E>{std::move(receiveValue), std::move(receiveCompletion)});
  }

  template <class F>
  auto map(F transform) const -> Publisher<std::decay_t<std::invoke_result_t<F, const T&>>, E> {
    using U = std::decay_t<std::invoke_result_t<F, const T&>>;
    auto upstream = subscribe_;
    return Publisher<U, E>([upstream, transform](Subscriber<U, E> down) {
      return upstream(Subscriber<T, E>{[down, transform](const T& v) { down.value(transform(v)); },
                                       [down](const Completion<E>& c) { down.completion(c); }});
    });
  }

  Publisher filter(std::function<bool(const T&)> isIncluded) const {
    auto upstream = subscribe_;
    return Publisher([upstream, isIncluded](Subscriber<T, E> down) {
      return upstream(Subscriber<T, E>{[down, isIncluded](const T& v) {
                                         if (isIncluded(v)) down.value(v);
                                       },
                                       [down](const Completion<E>& c) { down.completion(c); }});
    });
  }

  // Drops a value equal to the one delivered just before it (per subscription).
  Publisher removeDuplicates() const {
    auto upstream = subscribe_;
    return Publisher([upstream](Subscriber<T, E> down) {
      struct Last {
        std::mutex mutex;
        std::optional<T> value;
      };
      auto last = std::make_shared<Last>();
      return upstream(Subscriber<T, E>{[down, last](const T& v) {
                                         {
                                           std::lock_guard lock(last->mutex);
                                           if (last->value && *last->value == v) return;
                                           last->value = v;
                                         }
                                         down.value(v);
                                       },
                                       [down](const Completion<E>& c) { down.completion(c); }});
    });
  }

  // Fails with `error` when no value arrives within `interval` of the subscription or of the last
  // value. Values, completion and the failure are delivered on the main run loop.
  Publisher timeout(Duration interval, E error) const;

 private:
  SubscribeFunction subscribe_;
};

}  // namespace platform

#include "Platform/Reactive/Timeout.h"
