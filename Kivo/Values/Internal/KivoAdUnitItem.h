#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Decimal.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// One ad unit of the app, as the backend describes it.
struct KivoAdUnitItem {
  static constexpr double kDefaultRefreshInterval = 30.0;

  std::string kivoAdUnitId;       // the ID hosts use; lookups match on it
  std::string mediationAdUnitId;  // the ID the ad-serving SDK loads under
  std::string name;
  std::string type;
  double refreshInterval = kDefaultRefreshInterval;  // seconds
  // The app info's fee rate, copied in when the unit is decoded inside an app info; absent when the
  // unit is decoded alone. Never written.
  std::optional<platform::Decimal> feeRate;

  bool operator==(const KivoAdUnitItem&) const = default;

  // A refresh interval that is missing, null or not a number is the default, never an error.
  static KivoAdUnitItem fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
  // The same as compact JSON text appended to `out`; false when it cannot be written.
  bool appendJsonText(std::string& out) const;
};

}  // namespace kivo
