#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Platform/Foundation/Decimal.h"
#include "Platform/Foundation/RawValue.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonValueTraits.h"

namespace platform {

// A record written as a JSON object.
template <class T>
concept JsonEncodable = requires(const T& value) {
  { value.toJson() } -> std::same_as<Json>;
};

// The JSON form of a value of any type JsonObjectReader reads: a Decimal as its double, raw-value
// enumerations as their text, records through toJson(), vectors as arrays, JsonMembers as objects.
template <class T>
Json toJsonValue(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::int64_t>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, Decimal>) {
    return Json(value.toDouble());
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Json(std::string(std::string_view(value)));
  } else if constexpr (TextRawRepresentable<T>) {
    return Json(std::string(rawValue(value)));
  } else if constexpr (JsonEncodable<T>) {
    return value.toJson();
  } else if constexpr (isJsonMembers<T>) {
    Json object = Json::object();
    for (const auto& [key, member] : value) object[key] = toJsonValue(member);
    return object;
  } else if constexpr (isJsonArray<T>) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(toJsonValue(element));
    return array;
  } else {
    static_assert(!sizeof(T), "no JSON encoding for this type");
  }
}

// Builds one JSON object. An absent optional is left out, never written as null.
class JsonObjectWriter {
 public:
  template <class T>
  JsonObjectWriter& set(std::string_view key, const T& value) {
    object_[std::string(key)] = toJsonValue(value);
    return *this;
  }

  template <class T>
  JsonObjectWriter& set(std::string_view key, const std::optional<T>& value) {
    if (value) set(key, *value);
    return *this;
  }

  Json take() { return std::move(object_); }

 private:
  Json object_ = Json::object();
};

}  // namespace platform
