#pragma once

#include "Platform/Layout/Symbol.h"

namespace platform::layout {

// The symbols a constraint brought into the tableau, with their coefficients in its equation
// expression + markerCoefficient * marker + otherCoefficient * other = 0. The marker finds the
// constraint's row again for its removal or a change of its constant.
struct Markers {
  Symbol marker;  // slack (inequality), dummy (required equality) or error (weak equality)
  double markerCoefficient = 0;
  Symbol other;  // the error of a weak constraint beside the marker, or none
  double otherCoefficient = 0;
};

}  // namespace platform::layout
