#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform {

// Each case of an enumeration paired with one value, in declaration order: its raw values below,
// or another text a type keeps per case (a wire name, a log word).
template <class E, class Value, std::size_t N>
using CaseTable = std::array<std::pair<E, Value>, N>;

// The value `table` gives `item`; the first row's for a value outside the enumeration.
template <class E, class Value, std::size_t N>
constexpr Value caseValue(const CaseTable<E, Value, N>& table, E item) {
  for (const auto& [candidate, value] : table) {
    if (candidate == item) return value;
  }
  return table[0].second;
}

// The case `table` gives `value` (an exact match, case-sensitive for text); none for any other.
template <class E, class Value, std::size_t N>
constexpr std::optional<E> caseWithValue(const CaseTable<E, Value, N>& table,
                                         const std::type_identity_t<Value>& value) {
  for (const auto& [item, candidate] : table) {
    if (candidate == value) return item;
  }
  return std::nullopt;
}

// Raw values of an enumeration, text or integer. Specialise with:
//   static constexpr std::string_view typeName = "StageResult";
//   static constexpr CaseTable<E, Raw, N> cases = {...};  // declaration order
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
  return caseValue(RawValueTable<E>::cases, value);
}

// Exact match (case-sensitive for text); nothing for any other raw value.
template <RawRepresentable E>
constexpr std::optional<E> fromRawValue(RawValueType<E> raw) {
  return caseWithValue(RawValueTable<E>::cases, raw);
}

template <RawRepresentable E>
constexpr auto allCases() {
  constexpr auto& cases = RawValueTable<E>::cases;
  std::array<E, cases.size()> result{};
  for (std::size_t i = 0; i < cases.size(); ++i) result[i] = cases[i].first;
  return result;
}

}  // namespace platform
