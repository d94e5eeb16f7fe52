#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// How exact a paid event's value is; the numbers are the ad-serving SDK's precision codes.
enum class PrecisionType : int { unknown = 0, estimated = 1, publisherProvided = 2, exact = 3 };

using platform::fromRawValue;
using platform::rawValue;

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::PrecisionType> {
  using P = kivo::PrecisionType;
  static constexpr std::string_view typeName = "PrecisionType";
  static constexpr std::array<std::pair<P, int>, 4> cases = {
      {{P::unknown, 0}, {P::estimated, 1}, {P::publisherProvided, 2}, {P::exact, 3}}};
};
