#pragma once

#include <string>
#include <utility>

#include "Platform/Foundation/Error.h"

namespace platform::layout {

// Why the solver refused a request. The solver is left as it was before the call.
class SolverError final : public Error {
 public:
  enum class Code {
    duplicateConstraint = 1,
    unknownConstraint,
    // Required constraints that cannot all hold; the description names the one refused.
    unsatisfiableConstraint,
    // A strength out of range or a coefficient, constant or value that is not a finite number.
    invalidArgument,
    duplicateEditVariable,
    unknownEditVariable,
  };

  SolverError(Code code, std::string description) : code_(code), description_(std::move(description)) {}
  static ErrorPtr make(Code code, std::string description);

  Code code() const { return code_; }
  std::string domain() const override { return "platform.layout.Solver"; }
  long errorCode() const override { return static_cast<long>(code_); }
  std::string localizedDescription() const override { return description_; }

 private:
  Code code_;
  std::string description_;
};

}  // namespace platform::layout
