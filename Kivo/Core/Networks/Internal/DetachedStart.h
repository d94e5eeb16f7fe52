#pragma once

#include <functional>

#include "Kivo/Core/Networks/Internal/ADNetwork.h"

namespace kivo {

// Runs a network's start on the background pool: the starts that call into an SDK must not hold
// the main thread. `start` receives the completion and calls it, possibly from the SDK's thread.
void startDetached(std::function<void(NetworkStartCompletion)> start, NetworkStartCompletion completion);

}  // namespace kivo
