#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Kivo/Values/Internal/AdUnitTable.h"
#include "Kivo/Values/Internal/SdkConfig.h"
#include "Platform/Foundation/Decimal.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Json/JsonForward.h"

namespace kivo {

// What the backend says about the host app: the "/sdk/init" reply, also kept as the app-info
// cache. Made only by decoding (platform::decodeJson<KivoAppInfo>); hosts may decode and encode it
// (platform::encodeJson) but nothing in the SDK changes one. Copies share their units.
struct KivoAppInfo {
  AdUnitTable adUnits;                 // in reply order; duplicate IDs are kept
  platform::Decimal feeRate;           // the fraction deducted from reported revenue
  std::optional<SdkConfig> sdkConfig;  // absent when the reply has none or it does not decode

  bool operator==(const KivoAppInfo&) const = default;

  // The reply (or the unscrambled cache) in JSON bytes, decoded as it is read: the same app info,
  // or the same error, as platform::decodeJson<KivoAppInfo> gives, without the whole document in
  // memory at once.
  static platform::Result<KivoAppInfo> decode(std::span<const std::uint8_t> bytes);

  // Reads "feeRate", then the units of "adUnits" (each given the fee rate), then "sdkConfig".
  static KivoAppInfo fromJson(platform::JsonObjectReader& reader);
  // The cache form: units and fee rate only. The SDK configuration is never cached.
  platform::Json toJson() const;
  // The same as compact JSON text appended to `out`; false when it cannot be written.
  bool appendJsonText(std::string& out) const;
};

}  // namespace kivo
