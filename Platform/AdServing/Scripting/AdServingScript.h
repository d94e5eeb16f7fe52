#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"

namespace platform::adserving {

class Scenario;
class ServedAd;

// What the stand-in serves, process-wide as the SDK is: per ad unit and format, the outcome of each
// next load, and every ad served so far. A unit without a script fills at once with the default
// ScriptedLoad; a unit scripted for another format only fails as an invalid request. Thread-safe.
class AdServingScript {
 public:
  static AdServingScript& shared();

  // The next loads of the unit in that format, in order; the last one repeats. Replaces what the
  // unit had for the format.
  void setLoads(const std::string& adUnitId, AdFormat format, std::vector<ScriptedLoad> loads);
  void setLoad(const std::string& adUnitId, AdFormat format, ScriptedLoad load);
  // Every unit the scenario names, as setLoads() does.
  void apply(const Scenario& scenario);

  // The unit's ads that are still live, oldest first.
  std::vector<std::shared_ptr<ServedAd>> servedAds(const std::string& adUnitId) const;
  // The newest live ad of the unit, or null.
  std::shared_ptr<ServedAd> lastServedAd(const std::string& adUnitId) const;

 private:
  // As at a fresh launch: no scripts, no served ads.
  void clear();

  friend struct AdServingScriptInternal;
  AdServingScript() = default;

  struct Queue {
    std::vector<ScriptedLoad> loads;
    std::size_t next = 0;
  };

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, AdFormat>, Queue> scripts_;
  std::vector<std::shared_ptr<ServedAd>> served_;
};

}  // namespace platform::adserving
