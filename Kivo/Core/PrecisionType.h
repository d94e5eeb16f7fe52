#pragma once

#include <optional>

#include "Kivo/Core/RawValue.h"

namespace kivo {

// How exact a paid event's value is; the numbers are the ad-serving SDK's precision codes.
enum class PrecisionType : int { unknown = 0, estimated = 1, publisherProvided = 2, exact = 3 };

constexpr int rawValue(PrecisionType precision) { return static_cast<int>(precision); }

template <>
struct RawValueOf<PrecisionType> {
  using Type = int;
};
template <>
std::optional<PrecisionType> fromRawValue<PrecisionType>(int raw);

}  // namespace kivo
