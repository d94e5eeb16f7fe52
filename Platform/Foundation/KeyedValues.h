#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/PlistValue.h"

namespace platform {

// Typed getters over a keyed store that provides `std::optional<PlistValue> object(const std::string&)`.
// A value of another kind reads as absent.
template <class Store>
class KeyedValues {
 public:
  std::optional<std::string> string(const std::string& key) const { return get(key, &PlistValue::string); }
  std::optional<double> number(const std::string& key) const { return get(key, &PlistValue::number); }
  std::optional<std::int64_t> integer(const std::string& key) const { return get(key, &PlistValue::integer); }
  std::optional<bool> boolean(const std::string& key) const { return get(key, &PlistValue::boolean); }
  std::optional<Bytes> data(const std::string& key) const { return get(key, &PlistValue::data); }
  std::optional<PlistArray> array(const std::string& key) const { return get(key, &PlistValue::array); }
  std::optional<PlistDictionary> dictionary(const std::string& key) const { return get(key, &PlistValue::dictionary); }

 private:
  template <class T>
  std::optional<T> get(const std::string& key, std::optional<T> (PlistValue::*as)() const) const {
    const std::optional<PlistValue> value = static_cast<const Store&>(*this).object(key);
    return value ? (*value.*as)() : std::nullopt;
  }
};

}  // namespace platform
