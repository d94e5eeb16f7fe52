#pragma once

#include "Platform/Runtime/MainRunLoop.h"

namespace platform::detail {
[[noreturn]] void failMainThreadCheck(const char* file, int line);
}  // namespace platform::detail

// Debug builds stop at once when code that belongs to the main thread runs anywhere else; release
// builds check nothing.
#ifdef NDEBUG
#define PLATFORM_DCHECK_MAIN_THREAD() static_cast<void>(0)
#else
#define PLATFORM_DCHECK_MAIN_THREAD() \
  (::platform::isMainThread() ? static_cast<void>(0) : ::platform::detail::failMainThreadCheck(__FILE__, __LINE__))
#endif
