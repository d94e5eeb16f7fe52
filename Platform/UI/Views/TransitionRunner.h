#pragma once

#include <functional>

namespace platform::ui {

// Runs `completion` when a transition of `seconds` ends: on the next main-queue turn for 0, else
// on the main queue once the delay has passed. The one place where the toolkit waits for time.
void runAfterTransition(double seconds, std::function<void()> completion);

}  // namespace platform::ui
