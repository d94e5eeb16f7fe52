#pragma once

#include <optional>

#include "Kivo/Values/Internal/KivoRevenueInfo.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoPlugin.h"

namespace kivo {

// Hands one paid event to the plugin, on the main thread: the JSON object
// {"adInfo": {"adFormat", "adUnitId", "latency"}, "revenueInfo": {"value", "currencyCode",
// "precisionType"}} in the encryption routine's text form under the app key. A failure is logged
// at error level and the event dropped.
void sendPluginEvent(const KivoPlugin& plugin, const std::optional<KivoAdInfo>& adInfo,
                     const KivoRevenueInfo& revenueInfo);

}  // namespace kivo
