#pragma once

#include <chrono>

namespace platform {

// A span of time in seconds, as a real number: whole literals (14s), fractions (250ms, 1.5s) and
// computed waits such as a 1.5^k back-off all convert to it.
//
// How the runtime reads a delay (timers, delayed posts, the waits behind them): one that is not
// above zero (zero, negative, NaN) means at once; one too large for the clock to represent, up to
// infinity, means never: its task stays pending and the threads sleep.
using Duration = std::chrono::duration<double>;

}  // namespace platform
