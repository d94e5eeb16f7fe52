#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/AdServing/Scripting/ScriptedResponse.h"
#include "Platform/Foundation/Result.h"

namespace platform::adserving {

class Request;

// One load call on the SDK.
struct LoadCall {
  std::string_view name;  // "InterstitialAd.load"
  std::string adUnitId;
  AdFormat format = AdFormat::banner;
  std::shared_ptr<const Request> request{};  // may be null
  std::string details{};                     // more for the call log: ";key=value..."
  ErrorPtr refusal{};                        // the caller's own reason to fail it
};

// A load as every ad kind runs it: records the call with the unit, the request's extras and the
// details, takes the unit's next scripted load and, after its latency, hands its fill or its error
// to `completion` on the main thread. A refused load, or one with an empty ad unit ID, fails at
// once; a load that never completes calls nothing. Any thread.
void runScriptedLoad(const LoadCall& call, std::function<void(Result<ScriptedResponse>)> completion);

}  // namespace platform::adserving
