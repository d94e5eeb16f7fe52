#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Foundation/RawValue.h"

namespace platform {

// The members of a JSON object read as a map, in document order.
template <class T>
using JsonMembers = std::vector<std::pair<std::string, T>>;

template <class T>
inline constexpr bool isJsonMembers = false;
template <class T>
inline constexpr bool isJsonMembers<JsonMembers<T>> = true;

// Read and written as a JSON array: std::vector, and any list type that is made from a
// std::vector<value_type> and iterated like one, once it specialises this as true.
template <class T>
inline constexpr bool isJsonArray = false;
template <class T>
inline constexpr bool isJsonArray<std::vector<T>> = !isJsonMembers<std::vector<T>>;

// How errors name the type a decoder expected.
template <class T>
constexpr std::string_view jsonTypeName() {
  if constexpr (std::is_same_v<T, std::string> || TextRawRepresentable<T>) {
    return "String";
  } else if constexpr (std::is_same_v<T, double>) {
    return "Double";
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    return "Int64";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "Bool";
  } else if constexpr (isJsonArray<T>) {
    return "Array<Any>";
  } else {
    return "Dictionary<String, Any>";
  }
}

}  // namespace platform
