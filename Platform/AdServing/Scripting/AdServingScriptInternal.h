#pragma once

#include <memory>
#include <string>

#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/Foundation/Result.h"

namespace platform::adserving {

// What the ad objects ask of the script; not for tests.
struct AdServingScriptInternal {
  // The unit's next load in that format; an invalid-request error when the unit is scripted for
  // other formats only.
  static Result<ScriptedLoad> takeNextLoad(const std::string& adUnitId, AdFormat format);
  static void addServedAd(std::shared_ptr<ServedAd> ad);
};

}  // namespace platform::adserving
