#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/AdServing/AdReward.h"
#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/ResponseInfo.h"
#include "Platform/AdServing/Scripting/CallbackThread.h"
#include "Platform/AdServing/Scripting/LoadResult.h"
#include "Platform/AdServing/Scripting/NativeAssets.h"
#include "Platform/AdServing/Scripting/ScriptedEvent.h"
#include "Platform/Runtime/Duration.h"

namespace platform::adserving {

// What one load of an ad unit does and what the ad it serves does afterwards. The default is an
// immediate fill served by "AdMob".
struct ScriptedLoad {
  LoadResult result = LoadResult::fill;
  long errorCode = ErrorCode::internalError;  // for LoadResult::error
  Duration latency{};
  // Neither an ad nor an error ever arrives.
  bool neverCompletes = false;

  // A fill's response: the networks the mediation chain tried, in order, with their latencies, and
  // the one that served (added to the chain with no latency when it is not in it; none: the
  // response names no serving network).
  std::vector<AdNetworkResponseInfo> mediationChain{};
  std::optional<std::string> servingNetwork = "AdMob";
  AdReward reward{Decimal(10), "coins"};
  NativeAssets nativeAssets{};

  CallbackThread handlerThread = CallbackThread::main;
  // The can-present check of a full-screen ad fails with this code.
  std::optional<long> presentErrorCode{};
  std::vector<ScriptedEvent> events{};

  static ScriptedLoad noFill() { return {.result = LoadResult::noFill}; }
  static ScriptedLoad failing(long code) { return {.result = LoadResult::error, .errorCode = code}; }
  static ScriptedLoad never() { return {.neverCompletes = true}; }

  ResponseInfo responseInfo() const;
};

}  // namespace platform::adserving
