#pragma once

#include <cstdint>

#include "Platform/Layout/Row.h"
#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// A row of the tableau: basic = row. It keeps its address while pivots change its basic symbol,
// so the column index can point at it.
struct BasicRow {
  Symbol basic;
  Row row;
  std::uint64_t lastPrune = 0;  // the column index's, to drop a row it names twice
};

}  // namespace platform::layout
