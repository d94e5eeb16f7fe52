/*
 * Decides what each ad load returns and remembers the ads that were served. Tests fill a queue of
 * loads per ad unit and format, and the internal half takes from it one load at a time. Served ads
 * are added to a second list, from which the live ones can be looked up by unit. One mutex guards
 * both the queues and the list.
 */
#include "Platform/AdServing/Scripting/AdServingScript.h"

#include <algorithm>

#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Scripting/AdServingScriptInternal.h"
#include "Platform/AdServing/Scripting/Scenario.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace platform::adserving {

AdServingScript& AdServingScript::shared() {
  // The instance is created once, on first use, and is registered together with clear as its reset
  // action.
  static AdServingScript* script =
      ResetRegistry::keep(new AdServingScript(), [](AdServingScript& made) { made.clear(); });
  return *script;
}

void AdServingScript::setLoads(const std::string& adUnitId, AdFormat format, std::vector<ScriptedLoad> loads) {
  std::lock_guard lock(mutex_);
  // Erasing on an empty list means a stored queue has at least one load, which takeNextLoad relies
  // on when it computes size() - 1.
  if (loads.empty()) {
    scripts_.erase({adUnitId, format});
    return;
  }
  // New loads replace the old queue and start again from the first.
  scripts_[{adUnitId, format}] = Queue{std::move(loads), 0};
}

void AdServingScript::setLoad(const std::string& adUnitId, AdFormat format, ScriptedLoad load) {
  setLoads(adUnitId, format, {std::move(load)});
}

void AdServingScript::apply(const Scenario& scenario) {
  // Units the scenario does not name keep the loads they had.
  for (const auto& unit : scenario.units()) setLoads(unit.adUnitId, unit.format, unit.loads);
}

std::vector<std::shared_ptr<ServedAd>> AdServingScript::servedAds(const std::string& adUnitId) const {
  std::vector<std::shared_ptr<ServedAd>> ads;
  {
    std::lock_guard lock(mutex_);
    for (const auto& ad : served_) {
      if (ad->adUnitId() == adUnitId) ads.push_back(ad);
    }
  }
  // Asked outside the lock: a live check reaches the ad object.
  std::erase_if(ads, [](const auto& ad) { return !ad->isLive(); });
  return ads;
}

std::shared_ptr<ServedAd> AdServingScript::lastServedAd(const std::string& adUnitId) const {
  auto ads = servedAds(adUnitId);
  // Ads are appended as they are served, so the last live one is the newest.
  return ads.empty() ? nullptr : ads.back();
}

void AdServingScript::clear() {
  std::lock_guard lock(mutex_);
  scripts_.clear();
  served_.clear();
}

Result<ScriptedLoad> AdServingScriptInternal::takeNextLoad(const std::string& adUnitId, AdFormat format) {
  auto& script = AdServingScript::shared();
  std::lock_guard lock(script.mutex_);
  auto found = script.scripts_.find({adUnitId, format});
  if (found == script.scripts_.end()) {
    // Keys sort by unit and then by format, and AdFormat{} is the lowest format, so this finds the
    // unit's first entry of any format. A unit scripted only for banner and asked for native gets
    // the error below.
    auto sameUnit = script.scripts_.lower_bound({adUnitId, AdFormat{}});
    if (sameUnit != script.scripts_.end() && sameUnit->first.first == adUnitId) {
      return makeError(ErrorCode::invalidRequest, "Invalid request: ad unit " + adUnitId + " serves " +
                                                      std::string(rawValue(sameUnit->first.second)) + " ads, not " +
                                                      std::string(rawValue(format)) + " ads.");
    }
    // A unit with no script for any format gets a default load, not an error.
    return ScriptedLoad{};
  }
  auto& queue = found->second;
  // The last load repeats once the queue runs out: with two loads, successive calls use index 0,
  // 1, 1 and so on, while next stops at 2.
  const ScriptedLoad& load = queue.loads[std::min(queue.next, queue.loads.size() - 1)];
  if (queue.next < queue.loads.size()) ++queue.next;
  return load;
}

void AdServingScriptInternal::addServedAd(std::shared_ptr<ServedAd> ad) {
  auto& script = AdServingScript::shared();
  std::lock_guard lock(script.mutex_);
  // Ads whose object is gone can do nothing more; the list stays as long as the live ads.
  std::erase_if(script.served_, [](const auto& served) { return !served->isLive(); });
  script.served_.push_back(std::move(ad));
}

}  // namespace platform::adserving
