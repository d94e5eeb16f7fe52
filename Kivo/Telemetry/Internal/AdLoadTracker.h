#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Json/JsonForward.h"
#include "Platform/Json/JsonValueTraits.h"

namespace kivo {

// The ad loads in progress, as "kivo_crash_ad_tracker.json" holds them.
struct AdLoadTracker {
  // The progress of one load.
  struct LoadInfo {
    std::string currentPhase;  // "start", "sync", "loader_init" or "load"
    double lastUpdate = 0;     // when that phase was entered, seconds since 1970
    std::optional<std::string> adNetwork;

    bool operator==(const LoadInfo&) const = default;

    static LoadInfo fromJson(platform::JsonObjectReader& reader);
    platform::Json toJson() const;
  };

  // One entry per unit ID, in the order read or added; the order carries no meaning.
  platform::JsonMembers<LoadInfo> loadingAds;

  const LoadInfo* find(std::string_view adUnitId) const;
  // Replaces the unit's entry where it stands, or adds one at the end.
  void set(std::string_view adUnitId, LoadInfo info);
  // False when the unit had no entry.
  bool remove(std::string_view adUnitId);

  bool operator==(const AdLoadTracker&) const = default;

  static AdLoadTracker fromJson(platform::JsonObjectReader& reader);
  platform::Json toJson() const;
};

}  // namespace kivo
