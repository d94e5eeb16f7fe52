/*
 * Reports the given file and line on standard error, then aborts without ever returning.
 */
#include "Platform/Runtime/MainThreadCheck.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void failMainThreadCheck(const char* file, int line) {
  std::fprintf(stderr, "%s:%d: main-thread code called off the main thread\n", file, line);
  std::abort();
}

}  // namespace platform::detail
