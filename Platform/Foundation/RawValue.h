#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// Raw values of an enumeration, text or integer. Specialise with:
//   static constexpr std::string_view typeName = "StageResult";
//   static constexpr std::array<std::pair<E, Raw>, N> cases = {...};  // declaration order
template <class E>
struct RawValueTable;

template <class E>
concept RawRepresentable = std::is_enum_v<E> && requires {
  { RawValueTable<E>::typeName } -> std::convertible_to<std::string_view>;
  RawValueTable<E>::cases;
};

template <RawRepresentable E>
using RawValueType = std::remove_cvref_t<decltype(RawValueTable<E>::cases[0].second)>;

// Enumerations whose raw value is text: those travel in JSON as strings.
template <class E>
concept TextRawRepresentable = RawRepresentable<E> && std::is_same_v<RawValueType<E>, std::string_view>;

template <RawRepresentable E>
constexpr RawValueType<E> rawValue(E value) {
  for (const auto& [item, raw] : RawValueTable<E>::cases) {
    if (item == value) return raw;
  }
  return RawValueTable<E>::cases[0].second;
}

// Exact match (case-sensitive for text); nothing for any other raw value.
template <RawRepresentable E>
constexpr std::optional<E> fromRawValue(RawValueType<E> raw) {
  for (const auto& [item, value] : RawValueTable<E>::cases) {
    if (value == raw) return item;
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
