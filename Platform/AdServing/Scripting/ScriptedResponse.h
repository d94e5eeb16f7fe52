#pragma once

#include <memory>

#include "Platform/AdServing/ResponseInfo.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"

namespace platform::adserving {

// A load that filled: the script it followed and the response behind the ad.
struct ScriptedResponse {
  ScriptedLoad script;
  std::shared_ptr<const ResponseInfo> responseInfo;
};

}  // namespace platform::adserving
