/*
 * Converts a raw precision code to its enum case.
 */
#include "Kivo/Core/PrecisionType.h"

namespace kivo {

template <>
std::optional<PrecisionType> fromRawValue<PrecisionType>(int raw) {
  // A range test is enough because the cases run from 0 to 3 without gaps: 3 gives exact, while 4
  // and -1 give nullopt.
  if (raw < rawValue(PrecisionType::unknown) || raw > rawValue(PrecisionType::exact)) return std::nullopt;
  return static_cast<PrecisionType>(raw);
}

}  // namespace kivo
