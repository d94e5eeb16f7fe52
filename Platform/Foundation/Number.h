#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace platform {

// A boxed number (the platform's number object): a Bool, an integer or a real, kept as given so a
// receiver can tell a Bool from the integer 1.
class Number {
 public:
  explicit Number(bool value) : value_(value) {}
  explicit Number(std::int64_t value) : value_(value) {}
  explicit Number(double value) : value_(value) {}

  bool isBoolean() const { return std::holds_alternative<bool>(value_); }
  // Non-zero is true, as the platform reads any number as a Bool.
  bool boolValue() const {
    return std::visit([](auto v) { return v != decltype(v){}; }, value_);
  }
  // "true"/"false" for a Bool, else the number in decimal.
  std::string description() const {
    if (const bool* flag = std::get_if<bool>(&value_)) return *flag ? "true" : "false";
    if (const std::int64_t* integer = std::get_if<std::int64_t>(&value_)) return std::to_string(*integer);
    return std::to_string(std::get<double>(value_));
  }

  bool operator==(const Number&) const = default;

 private:
  std::variant<bool, std::int64_t, double> value_;
};

}  // namespace platform
