#pragma once

#include <optional>

#import "KivoObjCBridge/KivoObjCAdFormat.h"
#import "KivoObjCBridge/KivoObjCLogLevel.h"

namespace kivo::objc {

// An enumeration whose cases run from 0 to `last` without gaps, made from a raw value.
template <class Enum, Enum last>
std::optional<Enum> enumFromRawValue(NSInteger rawValue) noexcept {
  if (rawValue < 0 || rawValue > static_cast<NSInteger>(last)) return std::nullopt;
  return static_cast<Enum>(rawValue);
}

inline std::optional<KivoObjCLogLevel> logLevelFromRawValue(NSInteger rawValue) noexcept {
  return enumFromRawValue<KivoObjCLogLevel, KivoObjCLogLevelDebug>(rawValue);
}

inline std::optional<KivoObjCAdFormat> adFormatFromRawValue(NSInteger rawValue) noexcept {
  return enumFromRawValue<KivoObjCAdFormat, KivoObjCAdFormatAppOpen>(rawValue);
}

}  // namespace kivo::objc
