#pragma once

#include <chrono>

namespace platform {

// A span of time in seconds, as a real number: whole literals (14s), fractions (250ms, 1.5s) and
// computed waits such as a 1.5^k back-off all convert to it.
using Duration = std::chrono::duration<double>;

}  // namespace platform
