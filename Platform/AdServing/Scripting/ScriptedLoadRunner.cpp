/*
 * Runs one load from call to completion: it logs the call, settles refusals and empty IDs before
 * the script is asked, then takes the next scripted load and queues its outcome. Refused calls are
 * thus logged too, but use up no scripted load.
 */
#include "Platform/AdServing/Scripting/ScriptedLoadRunner.h"

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Request/Request.h"
#include "Platform/AdServing/Scripting/AdServingScriptInternal.h"
#include "Platform/AdServing/Scripting/CallbackDelivery.h"

namespace platform::adserving {
namespace {

std::string describe(const LoadCall& call) {
  std::string text = "adUnitId=" + call.adUnitId;
  if (call.request) {
    const auto extras = call.request->allAdNetworkExtras();
    for (std::size_t i = 0; i < extras.size(); ++i) text += (i == 0 ? ";extras=" : ",") + extras[i].description();
  }
  return text + call.details;
}

Result<ScriptedResponse> outcomeOf(ScriptedLoad load) {
  switch (load.result) {
    case LoadResult::noFill:
      return makeError(ErrorCode::noFill);
    case LoadResult::error:
      return makeError(load.errorCode);
    case LoadResult::fill:
      break;
  }
  // Must come before the return, which moves the load away.
  auto info = std::make_shared<const ResponseInfo>(load.responseInfo());
  return ScriptedResponse{std::move(load), std::move(info)};
}

}  // namespace

void runScriptedLoad(const LoadCall& call, std::function<void(Result<ScriptedResponse>)> completion) {
  adnetworks::NetworkCallLog::shared().record("AdMob", std::string(call.name), describe(call));
  // Moves the completion into the task, so it can be used for one outcome only; each path below
  // calls it at most once.
  auto finish = [&completion](Result<ScriptedResponse> outcome) {
    return [completion = std::move(completion), outcome = std::move(outcome)]() mutable {
      if (completion) completion(std::move(outcome));
    };
  };
  if (call.refusal) return deliver(CallbackThread::main, finish(call.refusal));
  if (call.adUnitId.empty()) {
    return deliver(CallbackThread::main,
                   finish(makeError(ErrorCode::invalidRequest, "Invalid request: the ad unit ID is empty.")));
  }
  auto load = AdServingScriptInternal::takeNextLoad(call.adUnitId, call.format);
  if (!load) return deliver(CallbackThread::main, finish(load.error()));
  // The completion is dropped uncalled, though the scripted load has been used up.
  if (load->neverCompletes) return;
  // Copied out first, because the same call below moves the load.
  const Duration latency = load->latency;
  deliverAfter(latency, CallbackThread::main, finish(outcomeOf(std::move(load).value())));
}

}  // namespace platform::adserving
