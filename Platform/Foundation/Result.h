#pragma once

#include <utility>
#include <variant>

#include "Platform/Foundation/Error.h"

namespace platform {

// The outcome of an operation that can fail: a value, or an error. Failures travel as values,
// never as exceptions across an API.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}         // NOLINT: implicit by design
  Result(ErrorPtr error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  const T& value() const& { return std::get<0>(state_); }
  T& value() & { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const T* operator->() const { return &value(); }
  const T& operator*() const { return value(); }
  const ErrorPtr& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, ErrorPtr> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(ErrorPtr error) : error_(std::move(error)) {}  // NOLINT: implicit by design
  static Result success() { return Result(); }

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const ErrorPtr& error() const { return error_; }

 private:
  ErrorPtr error_;
};

}  // namespace platform
