#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Json/JsonCoding.h"

// Small records that exercise the JSON coders.
namespace platform::testing_records {

enum class Color { red, darkBlue };

// One required value under "v".
template <class T>
struct One {
  T v{};
  static One fromJson(JsonObjectReader& reader) { return {reader.require<T>("v")}; }
  Json toJson() const { return JsonObjectWriter().set("v", v).take(); }
};

struct Inner {
  std::string phase;
  std::optional<std::string> note;
  bool operator==(const Inner&) const = default;
  static Inner fromJson(JsonObjectReader& reader) {
    Inner inner;
    inner.phase = reader.require<std::string>("phase");
    inner.note = reader.optional<std::string>("note");
    return inner;
  }
  Json toJson() const { return JsonObjectWriter().set("phase", phase).set("note", note).take(); }
};

}  // namespace platform::testing_records

template <>
struct platform::RawValueTable<platform::testing_records::Color> {
  using Color = platform::testing_records::Color;
  static constexpr std::string_view typeName = "Color";
  static constexpr std::array<std::pair<Color, std::string_view>, 2> cases = {
      {{Color::red, "red"}, {Color::darkBlue, "dark_blue"}}};
};
