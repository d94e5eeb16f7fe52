/*
 * Builds a JSON object from an ad's info and revenue, encrypts its text under the app key and
 * passes the result to the plugin's event handler. The steps run in sequence and each failure ends
 * the send, so the handler runs only with a complete encrypted payload.
 */
#include "Kivo/Core/Plugins/Internal/PluginEvent.h"

#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonSerialization.h"

namespace kivo {
namespace {
platform::Json eventJson(const KivoAdInfo& adInfo, const KivoRevenueInfo& revenueInfo) {
  // An ad without a latency is sent with the number 0, so the "latency" key is present either way.
  platform::Json latency = 0;
  if (adInfo.latency) latency = *adInfo.latency;
  return platform::Json{
      {"adInfo", {{"adFormat", rawValue(adInfo.adFormat)}, {"adUnitId", adInfo.adUnitId}, {"latency", latency}}},
      {"revenueInfo",
       {{"value", revenueInfo.value.toPlainString()},
        {"currencyCode", revenueInfo.currencyCode},
        {"precisionType", rawValue(revenueInfo.precisionType)}}}};
}
}  // namespace

void sendPluginEvent(const KivoPlugin& plugin, const std::optional<KivoAdInfo>& adInfo,
                     const KivoRevenueInfo& revenueInfo) {
  if (!adInfo) {
    KivoLogger::log("Ad info is nil, cannot send event", KivoLogLevel::error);
    return;
  }
  const auto json = platform::writeJson(eventJson(*adInfo, revenueInfo));
  if (!json) {
    KivoLogger::log("Failed to process event data: " + json.error()->localizedDescription(), KivoLogLevel::error);
    return;
  }
  const auto text = KivoCrypto::encryptToBase64(json.value(), KivoKeyManager::shared()->appKey());
  if (!text) {
    KivoLogger::log("Failed to encrypt event data", KivoLogLevel::error);
    return;
  }
  // A plugin with no handler set gets nothing, and unlike the failures above this leaves no log
  // line.
  if (const auto handler = plugin.eventHandler()) handler(*text);
}

}  // namespace kivo
