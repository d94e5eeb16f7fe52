#pragma once

#include <cassert>

#include "Platform/Runtime/MainRunLoop.h"

namespace platform::ui {

// Every UI object is used on the main thread only; debug builds stop at the first misuse.
inline void assertMainThread() { assert(platform::isMainThread() && "UI objects are used on the main thread only"); }

}  // namespace platform::ui
