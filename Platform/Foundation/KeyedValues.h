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
  std::optional<std::string> string(const std::string& key) const { return take<std::string>(key); }
  std::optional<double> number(const std::string& key) const { return get(key, &PlistValue::number); }
  std::optional<std::int64_t> integer(const std::string& key) const { return get(key, &PlistValue::integer); }
  std::optional<bool> boolean(const std::string& key) const { return get(key, &PlistValue::boolean); }
  std::optional<Bytes> data(const std::string& key) const { return take<Bytes>(key); }
  std::optional<PlistArray> array(const std::string& key) const { return take<PlistArray>(key); }
  std::optional<PlistDictionary> dictionary(const std::string& key) const { return take<PlistDictionary>(key); }

 private:
  template <class T>
  std::optional<T> get(const std::string& key, std::optional<T> (PlistValue::*as)() const) const {
    const std::optional<PlistValue> value = static_cast<const Store&>(*this).object(key);
    return value ? (*value.*as)() : std::nullopt;
  }

  // The store's copy moved out: a large value (a saved backlog, a cached app info) is copied once.
  template <class T>
  std::optional<T> take(const std::string& key) const {
    std::optional<PlistValue> value = static_cast<const Store&>(*this).object(key);
    return value ? std::move(*value).template take<T>() : std::nullopt;
  }
};

}  // namespace platform
