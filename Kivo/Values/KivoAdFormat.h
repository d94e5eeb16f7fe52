/*
 * Defines the ad formats and the table through which the platform's generic raw-value functions
 * turn them into strings and back. A new format needs a row here and in the analytics table, with
 * both array sizes raised from 7.
 */
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

enum class KivoAdFormat { banner, mrec, interstitial, rewarded, native, lightPopup, appOpen };

using platform::fromRawValue;
using platform::rawValue;

}  // namespace kivo

// The raw value is the case name; matching is exact and case-sensitive.
template <>
struct platform::RawValueTable<kivo::KivoAdFormat> {
  using F = kivo::KivoAdFormat;
  static constexpr std::string_view typeName = "KivoAdFormat";
  static constexpr std::array<std::pair<F, std::string_view>, 7> cases = {{
      {F::banner, "banner"},
      {F::mrec, "mrec"},
      {F::interstitial, "interstitial"},
      {F::rewarded, "rewarded"},
      {F::native, "native"},
      {F::lightPopup, "lightPopup"},
      {F::appOpen, "appOpen"},
  }};
};
