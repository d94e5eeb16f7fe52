#pragma once

#include <functional>

namespace platform {

// One unit of work posted to a queue, a pool or the main run loop.
using Task = std::function<void()>;

// Quality of service of background work; higher runs first when the pool is busy.
enum class TaskPriority { utility = 0, defaultPriority = 1, userInitiated = 2 };

}  // namespace platform
