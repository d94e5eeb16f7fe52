#pragma once

#include <optional>
#include <vector>

#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/Internal/SdkConfig.h"
#include "Platform/Foundation/Decimal.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// What the backend says about the host app: the "/sdk/init" reply, also kept as the app-info
// cache. Made only by decoding (platform::decodeJson<KivoAppInfo>); hosts may decode and encode it
// (platform::encodeJson) but nothing in the SDK changes one.
struct KivoAppInfo {
  std::vector<KivoAdUnitItem> adUnits;  // in reply order; duplicate IDs are kept
  platform::Decimal feeRate;            // the fraction deducted from reported revenue
  std::optional<SdkConfig> sdkConfig;   // absent when the reply has none or it does not decode

  bool operator==(const KivoAppInfo&) const = default;

  // Reads "feeRate", then the units of "adUnits" (each given the fee rate), then "sdkConfig".
  static KivoAppInfo fromJson(platform::JsonObjectReader& reader);
  // The cache form: units and fee rate only. The SDK configuration is never cached.
  platform::Json toJson() const;
};

}  // namespace kivo
