#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Platform/Foundation/Error.h"

// Stand-ins of the ad-network SDKs the mediation reaches. Each offers only the calls the SDK's
// adapters make, and records every call in NetworkCallLog.
namespace platform::adnetworks {

namespace inmobi {
// The InMobi SDK's key for "GDPR consent available" in a consent dictionary.
inline constexpr const char* kGDPRConsentAvailableKey = "gdpr_consent_available";
void setLogLevel(int level);
// The AdMob mediation adapter for InMobi: its GDPR consent update.
void updateAdapterGDPRConsent(const std::map<std::string, std::string>& consent);
}  // namespace inmobi

namespace chartboost {
enum class DataUseConsent { gdpr, ccpa };
void addDataUseConsent(DataUseConsent kind, int value);
}  // namespace chartboost

namespace applovin {
void setCreativeDebuggerEnabled(bool enabled);
void setHasUserConsent(bool consent);
void setDoNotSell(bool doNotSell);
}  // namespace applovin

namespace ironsource {
void setConsent(bool consent);
void setMetaData(const std::string& key, const std::string& value);
}  // namespace ironsource

namespace vungle {
void setGDPRStatus(bool status);
void setCCPAStatus(bool status);
}  // namespace vungle

namespace mintegral {
void setConsentStatus(bool consent);
void setDoNotTrackStatus(bool doNotTrack);
}  // namespace mintegral

namespace dtexchange {
void setGDPRConsent(int consent);
void setGDPRConsentString(const std::string& consentString);
void setCCPAString(const std::string& ccpaString);
}  // namespace dtexchange

namespace meta {
void setLogLevel(int level);
void setAdvertiserTrackingEnabled(bool enabled);
}  // namespace meta

}  // namespace platform::adnetworks
