#pragma once

#include "Platform/Runtime/Task.h"

namespace kivo {

// Runs `task` on the main thread: at once when called there, else in a later main-queue turn. The
// ad-serving SDK calls some handlers on threads of its own; host listeners are only read, set and
// called on the main thread.
void runOnMainThread(platform::Task task);

}  // namespace kivo
