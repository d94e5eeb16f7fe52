#pragma once

#include <optional>
#include <string_view>

#include "Kivo/Core/RawValue.h"

namespace kivo {

enum class KivoAdFormat { banner, mrec, interstitial, rewarded, native, lightPopup, appOpen };

// The case name: "banner", "mrec", "interstitial", "rewarded", "native", "lightPopup", "appOpen".
std::string_view rawValue(KivoAdFormat format);

template <>
struct RawValueOf<KivoAdFormat> {
  using Type = std::string_view;
};
// Exact, case-sensitive match of the whole text.
template <>
std::optional<KivoAdFormat> fromRawValue<KivoAdFormat>(std::string_view raw);

}  // namespace kivo
