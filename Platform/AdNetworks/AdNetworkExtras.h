#pragma once

#include <map>
#include <string>

namespace platform::adnetworks {

// Parameters an ad network's mediation adapter reads from an ad request, registered on the
// request under the adapter's name.
struct AdNetworkExtras {
  std::string adapterName;
  std::map<std::string, std::string> parameters;

  // "APS{adFormat=3,slotUUID=...}", for the call log.
  std::string description() const {
    std::string text = adapterName + "{";
    bool first = true;
    for (const auto& [key, value] : parameters) {
      text += (first ? "" : ",") + key + "=" + value;
      first = false;
    }
    return text + "}";
  }

  bool operator==(const AdNetworkExtras&) const = default;
};

}  // namespace platform::adnetworks
