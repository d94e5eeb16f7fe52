#pragma once

#include "Platform/AdServing/Scripting/CallbackThread.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/Runtime/Task.h"

namespace platform::adserving {

// How the SDK calls back: always later, never inside the call that caused it; on the main queue
// or on a background thread of its own. The one place the stand-in waits.
void deliver(CallbackThread thread, Task task);
void deliverAfter(Duration delay, CallbackThread thread, Task task);

}  // namespace platform::adserving
