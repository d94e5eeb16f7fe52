/*
 * Caps a priority at the required strength: 1200 becomes 1000, 750 stays 750.
 */
#include "Platform/Layout/Strength.h"

#include <algorithm>

namespace platform::layout::strength {

double required() { return 1000.0; }

double fromPriority(double priority) { return std::min(priority, required()); }

}  // namespace platform::layout::strength
