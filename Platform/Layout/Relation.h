#pragma once

namespace platform::layout {

// How a constraint's expression relates to zero.
enum class Relation { lessOrEqual, equal, greaterOrEqual };

}  // namespace platform::layout
