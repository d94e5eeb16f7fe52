#pragma once

#include <functional>
#include <string>

#include "Platform/Foundation/Error.h"
#include "Platform/Runtime/Duration.h"

// Stand-in of the Amazon APS SDK: initialisation with an app key and a configuration.
namespace platform::adnetworks::aps {

struct InitConfiguration {
  int mraidPolicy = 0;
  bool useGeoLocation = false;
  bool testMode = false;
  int logLevel = 0;
};

// How the next initialisations behave: completion latency on the SDK's own thread, an error, or
// no completion at all.
struct InitBehaviour {
  Duration latency{0};
  ErrorPtr error;
  bool neverCompletes = false;
};

using InitCompletion = std::function<void(ErrorPtr)>;

// Records the call, then completes on a background thread as the real SDK does.
void initialize(const std::string& appKey, const InitConfiguration& configuration, InitCompletion completion);
void setInitBehaviour(InitBehaviour behaviour);

}  // namespace platform::adnetworks::aps
