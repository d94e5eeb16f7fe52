#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Base/Bytes.h"

namespace platform {

class PlistValue;
using PlistArray = std::vector<PlistValue>;
using PlistDictionary = std::map<std::string, PlistValue>;

// One property-list value: text, integer, real, bool, data, array or dictionary.
// Typed access is strict: asking for another kind gives nothing (a number is not a text, a bool is
// not a number). The one widening is number(), which also reads an integer.
class PlistValue {
 public:
  PlistValue(std::string text) : storage_(std::move(text)) {}    // NOLINT: implicit by design
  PlistValue(const char* text) : storage_(std::string(text)) {}  // NOLINT: not a bool
  template <std::integral I>
  requires(!std::same_as<I, bool>) PlistValue(I integer) : storage_(static_cast<std::int64_t>(integer)) {}  // NOLINT
  PlistValue(double real) : storage_(real) {}                                                               // NOLINT
  PlistValue(bool flag) : storage_(flag) {}                                                                 // NOLINT
  PlistValue(Bytes data) : storage_(std::move(data)) {}                                                     // NOLINT
  PlistValue(PlistArray array) : storage_(std::move(array)) {}                                              // NOLINT
  PlistValue(PlistDictionary dictionary) : storage_(std::move(dictionary)) {}                               // NOLINT

  std::optional<std::string> string() const { return copyOf<std::string>(); }
  std::optional<std::int64_t> integer() const { return copyOf<std::int64_t>(); }
  std::optional<double> number() const;
  std::optional<bool> boolean() const { return copyOf<bool>(); }
  std::optional<Bytes> data() const { return copyOf<Bytes>(); }
  std::optional<PlistArray> array() const { return copyOf<PlistArray>(); }
  std::optional<PlistDictionary> dictionary() const { return copyOf<PlistDictionary>(); }

  // The stored value of kind T, moved out rather than copied; nothing when it is of another kind.
  template <class T>
  std::optional<T> take() && {
    if (T* value = std::get_if<T>(&storage_)) return std::move(*value);
    return std::nullopt;
  }

  // Calls `visitor` with the stored alternative (for encoders).
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), storage_);
  }

  bool operator==(const PlistValue& other) const = default;

 private:
  template <class T>
  std::optional<T> copyOf() const {
    if (const T* value = std::get_if<T>(&storage_)) return *value;
    return std::nullopt;
  }

  std::variant<std::string, std::int64_t, double, bool, Bytes, PlistArray, PlistDictionary> storage_;
};

inline std::optional<double> PlistValue::number() const {
  if (const auto* real = std::get_if<double>(&storage_)) return *real;
  if (const auto* integer = std::get_if<std::int64_t>(&storage_)) return static_cast<double>(*integer);
  return std::nullopt;
}

}  // namespace platform
