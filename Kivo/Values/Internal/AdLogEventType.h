#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// The analytics event kinds. Records and the saved backlog hold the raw values; uploads the wire names.
enum class AdLogEventType { adClick, adImpression, adRequest, adResponse, adResponseError, markerCheckpoint };

// "ad_click", "ad_impression", "ad_request", "ad_response", "ad_response_error", "marker_checkpoint".
std::string_view wireName(AdLogEventType type);

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::AdLogEventType> {
  using T = kivo::AdLogEventType;
  static constexpr std::string_view typeName = "AdLogEventType";
  static constexpr std::array<std::pair<T, std::string_view>, 6> cases = {{
      {T::adClick, "adClick"},
      {T::adImpression, "adImpression"},
      {T::adRequest, "adRequest"},
      {T::adResponse, "adResponse"},
      {T::adResponseError, "adResponseError"},
      {T::markerCheckpoint, "markerCheckpoint"},
  }};
};
