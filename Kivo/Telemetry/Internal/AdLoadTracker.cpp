/*
 * Keeps the list of ad loads in progress and turns it into JSON and back. Lookup, replacement and
 * removal share one linear search by unit ID, and an entry is added only when that search finds
 * none, so adding never creates a duplicate.
 */
#include "Kivo/Telemetry/Internal/AdLoadTracker.h"

#include <algorithm>
#include <utility>

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

// A template so that it yields a read-only iterator for find and a modifiable one for set and
// remove; the end iterator means no entry.
template <class Entries>
auto entryOf(Entries& entries, std::string_view adUnitId) {
  return std::ranges::find_if(entries, [adUnitId](const auto& entry) { return entry.first == adUnitId; });
}

using platform::JsonField;
using LoadInfo = AdLoadTracker::LoadInfo;

constexpr platform::JsonFields kLoadInfoFields{
    JsonField("currentPhase", &LoadInfo::currentPhase),
    JsonField("lastUpdate", &LoadInfo::lastUpdate),
    JsonField("adNetwork", &LoadInfo::adNetwork),
};

constexpr platform::JsonFields kTrackerFields{JsonField("loadingAds", &AdLoadTracker::loadingAds)};

}  // namespace

AdLoadTracker::LoadInfo AdLoadTracker::LoadInfo::fromJson(platform::JsonObjectReader& reader) {
  return kLoadInfoFields.read(reader);
}

platform::Json AdLoadTracker::LoadInfo::toJson() const { return kLoadInfoFields.write(*this); }

const AdLoadTracker::LoadInfo* AdLoadTracker::find(std::string_view adUnitId) const {
  auto entry = entryOf(loadingAds, adUnitId);
  // Points into the list itself, so copy what you need from it before the next set or remove.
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

AdLoadTracker AdLoadTracker::fromJson(platform::JsonObjectReader& reader) { return kTrackerFields.read(reader); }

platform::Json AdLoadTracker::toJson() const { return kTrackerFields.write(*this); }

}  // namespace kivo
