/*
 * Turns each SDK call into one text entry of the shared call log and does nothing else: no value
 * is checked, kept or answered. The functions differ only in the names they log under and in how
 * they write their argument as text, with flags as words, numbers in decimal and strings as they
 * come.
 */
#include "Platform/AdNetworks/NetworkSdks.h"

#include "Platform/AdNetworks/NetworkCallLog.h"

namespace platform::adnetworks {
namespace {
// The sdk text is what NetworkCallLog::callsTo compares exactly, capitals included, so each
// namespace must use one spelling throughout.
void record(const char* sdk, const char* call, std::string value) {
  NetworkCallLog::shared().record(sdk, call, std::move(value));
}
std::string text(bool value) { return value ? "true" : "false"; }
}  // namespace

namespace inmobi {
void setLogLevel(int level) { record("InMobi", "setLogLevel", std::to_string(level)); }
void updateAdapterGDPRConsent(const std::map<std::string, std::string>& consent) {
  std::string value;
  // Pairs come in key order, as the map sorts them, whatever order they were added in: b=2 and a=1
  // give "a=1,b=2". An empty value marks the first pair reliably, since each pair adds at least
  // the "=". An empty map logs an empty text.
  for (const auto& [k, v] : consent) value += (value.empty() ? "" : ",") + k + "=" + v;
  // Logged under a shorter name than the function's own, so look for this one in the log.
  record("InMobi", "updateGDPRConsent", value);
}
}  // namespace inmobi

namespace chartboost {
void addDataUseConsent(DataUseConsent kind, int value) {
  // The kind becomes part of the call name and the number stays alone as the value. Anything but
  // gdpr is logged as CCPA, so a new kind needs a branch here.
  record("Chartboost", kind == DataUseConsent::gdpr ? "addDataUseConsent.GDPR" : "addDataUseConsent.CCPA",
         std::to_string(value));
}
}  // namespace chartboost

namespace applovin {
void setCreativeDebuggerEnabled(bool enabled) { record("AppLovin", "setCreativeDebuggerEnabled", text(enabled)); }
void setHasUserConsent(bool consent) { record("AppLovin", "setHasUserConsent", text(consent)); }
void setDoNotSell(bool doNotSell) { record("AppLovin", "setDoNotSell", text(doNotSell)); }
}  // namespace applovin

namespace ironsource {
void setConsent(bool consent) { record("ironSource", "setConsent", text(consent)); }
void setMetaData(const std::string& key, const std::string& value) {
  record("ironSource", "setMetaData", key + "=" + value);
}
}  // namespace ironsource

namespace vungle {
void setGDPRStatus(bool status) { record("Vungle", "setGDPRStatus", text(status)); }
void setCCPAStatus(bool status) { record("Vungle", "setCCPAStatus", text(status)); }
}  // namespace vungle

namespace mintegral {
void setConsentStatus(bool consent) { record("Mintegral", "setConsentStatus", text(consent)); }
void setDoNotTrackStatus(bool doNotTrack) { record("Mintegral", "setDoNotTrackStatus", text(doNotTrack)); }
}  // namespace mintegral

namespace dtexchange {
void setGDPRConsent(int consent) { record("DTExchange", "setGDPRConsent", std::to_string(consent)); }
void setGDPRConsentString(const std::string& consentString) {
  record("DTExchange", "setGDPRConsentString", consentString);
}
void setCCPAString(const std::string& ccpaString) { record("DTExchange", "setCCPAString", ccpaString); }
}  // namespace dtexchange

namespace meta {
void setLogLevel(int level) { record("Meta", "setLogLevel", std::to_string(level)); }
void setAdvertiserTrackingEnabled(bool enabled) { record("Meta", "setAdvertiserTrackingEnabled", text(enabled)); }
}  // namespace meta

}  // namespace platform::adnetworks
