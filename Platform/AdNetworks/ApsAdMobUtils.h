#pragma once

#include <optional>
#include <string>

#include "Platform/AdNetworks/AdNetworkExtras.h"

// The APS SDK's utilities for AdMob mediation: the extras that carry an APS slot in an AdMob request.
namespace platform::adnetworks::aps {

// The APS SDK's numbers for the ad formats its slots serve.
struct AdFormatNumber {
  static constexpr int banner = 0;
  static constexpr int mrec = 1;
  static constexpr int interstitial = 3;
  static constexpr int rewarded = 4;
};

// The adapter name the extras are registered under.
inline constexpr const char* kAdMobExtrasAdapterName = "APS";

// Records the call. Extras for the slot and format, or none: for an empty slot UUID, a number that
// is not one of AdFormatNumber, or while the script says APS has no bid.
std::optional<AdNetworkExtras> adMobExtras(const std::string& slotUUID, int adFormat);

// Scripting: whether the utilities give extras at all (an APS bid); on by default.
void setAdMobExtrasAvailable(bool available);

}  // namespace platform::adnetworks::aps
