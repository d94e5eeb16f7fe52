/*
 * Wraps a code and its message in a shared SolverError, returned as ErrorPtr.
 */
#include "Platform/Layout/SolverError.h"

#include <memory>

namespace platform::layout {

ErrorPtr SolverError::make(Code code, std::string description) {
  return std::make_shared<SolverError>(code, std::move(description));
}

}  // namespace platform::layout
