#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace platform {

class Cancellable {
 public:
  virtual ~Cancellable() = default;
  // Idempotent and callable from any thread, including from inside a handler of the subscription.
  virtual void cancel() = 0;
};

// Owns a subscription and cancels it when destroyed or reset.
class AnyCancellable {
 public:
  AnyCancellable() = default;
  explicit AnyCancellable(std::shared_ptr<Cancellable> cancellable) : cancellable_(std::move(cancellable)) {}
  ~AnyCancellable() { cancel(); }
  AnyCancellable(AnyCancellable&& other) noexcept : cancellable_(std::move(other.cancellable_)) {}
  AnyCancellable& operator=(AnyCancellable&& other) noexcept {
    if (this != &other) {
      cancel();
      cancellable_ = std::move(other.cancellable_);
    }
    return *this;
  }
  AnyCancellable(const AnyCancellable&) = delete;
  AnyCancellable& operator=(const AnyCancellable&) = delete;

  void cancel() {
    // Moved out first: cancelling may run code that resets this very handle.
    if (auto cancellable = std::move(cancellable_)) cancellable->cancel();
  }
  explicit operator bool() const { return static_cast<bool>(cancellable_); }

 private:
  std::shared_ptr<Cancellable> cancellable_;
};

// A set of subscriptions that live as long as their owner.
class CancellableSet {
 public:
  void insert(AnyCancellable cancellable) { items_.push_back(std::move(cancellable)); }
  void cancelAll() {
    auto items = std::move(items_);
    items_.clear();
  }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

 private:
  std::vector<AnyCancellable> items_;
};

}  // namespace platform
