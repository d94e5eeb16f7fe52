#pragma once

#include <string_view>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// The family of an ad view. The raw value is the tag of the family's log lines.
enum class AdType { banner, native };

using platform::rawValue;

// The family's name in the click and impression lines: "Banner", "Native".
std::string_view displayName(AdType type);

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::AdType> {
  using T = kivo::AdType;
  static constexpr std::string_view typeName = "AdType";
  static constexpr platform::CaseTable<T, std::string_view, 2> cases = {{
      {T::banner, "배너"},
      {T::native, "네이티브"},
  }};
};
