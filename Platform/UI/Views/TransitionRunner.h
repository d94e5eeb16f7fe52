#pragma once

#include <functional>

namespace platform::ui {

// Runs `completion` when a transition of `seconds` ends: on the next main-queue turn for 0, else
// from a one-shot main-run-loop timer. The one place where the toolkit waits for time.
void runAfterTransition(double seconds, std::function<void()> completion);

}  // namespace platform::ui
