#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// Text raw values of an enumeration. Specialise with:
//   static constexpr std::string_view typeName = "StageResult";
//   static constexpr std::array<std::pair<E, std::string_view>, N> cases = {...};  // declaration order
template <class E>
struct RawValueTable;

template <class E>
concept RawRepresentable = std::is_enum_v<E> && requires {
  { RawValueTable<E>::typeName } -> std::convertible_to<std::string_view>;
  RawValueTable<E>::cases;
};

template <RawRepresentable E>
constexpr std::string_view rawValue(E value) {
  for (const auto& [item, raw] : RawValueTable<E>::cases) {
    if (item == value) return raw;
  }
  return {};
}

// Exact, case-sensitive match; nothing for any other text.
template <RawRepresentable E>
constexpr std::optional<E> fromRawValue(std::string_view text) {
  for (const auto& [item, raw] : RawValueTable<E>::cases) {
    if (raw == text) return item;
  }
  return std::nullopt;
}

template <RawRepresentable E>
constexpr auto allCases() {
  constexpr auto& cases = RawValueTable<E>::cases;
  std::array<E, cases.size()> result{};
  for (std::size_t i = 0; i < cases.size(); ++i) result[i] = cases[i].first;
  return result;
}

}  // namespace platform
