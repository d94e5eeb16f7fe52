#include "Kivo/Telemetry/Internal/AdLoadTracker.h"

#include <algorithm>
#include <utility>

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {
namespace {

template <class Entries>
auto entryOf(Entries& entries, std::string_view adUnitId) {
  return std::ranges::find_if(entries, [adUnitId](const auto& entry) { return entry.first == adUnitId; });
}

}  // namespace

AdLoadTracker::LoadInfo AdLoadTracker::LoadInfo::fromJson(platform::JsonObjectReader& reader) {
  LoadInfo info;
  info.currentPhase = reader.require<std::string>("currentPhase");
  info.lastUpdate = reader.require<double>("lastUpdate");
  info.adNetwork = reader.optional<std::string>("adNetwork");
  return info;
}

platform::Json AdLoadTracker::LoadInfo::toJson() const {
  return platform::JsonObjectWriter()
      .set("currentPhase", currentPhase)
      .set("lastUpdate", lastUpdate)
      .set("adNetwork", adNetwork)
      .take();
}

const AdLoadTracker::LoadInfo* AdLoadTracker::find(std::string_view adUnitId) const {
  auto entry = entryOf(loadingAds, adUnitId);
  return entry == loadingAds.end() ? nullptr : &entry->second;
}

void AdLoadTracker::set(std::string_view adUnitId, LoadInfo info) {
  auto entry = entryOf(loadingAds, adUnitId);
  if (entry == loadingAds.end()) {
    loadingAds.emplace_back(std::string(adUnitId), std::move(info));
  } else {
    entry->second = std::move(info);
  }
}

bool AdLoadTracker::remove(std::string_view adUnitId) {
  auto entry = entryOf(loadingAds, adUnitId);
  if (entry == loadingAds.end()) return false;
  loadingAds.erase(entry);
  return true;
}

AdLoadTracker AdLoadTracker::fromJson(platform::JsonObjectReader& reader) {
  return {reader.require<platform::JsonMembers<LoadInfo>>("loadingAds")};
}

platform::Json AdLoadTracker::toJson() const {
  return platform::JsonObjectWriter().set("loadingAds", loadingAds).take();
}

}  // namespace kivo
