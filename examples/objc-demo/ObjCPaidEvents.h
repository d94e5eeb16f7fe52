#pragma once

#include "examples/demo/DemoOutput.h"

namespace demo::ObjCPaidEvents {

// Said where the C++ host shows its plugin's event.
inline void explain() {
  output::step("Its paid event reaches only a plugin registered on the loader or view, and the Objective-C");
  output::step("classes offer no plugin registration: an Objective-C host is not told of it");
}

}  // namespace demo::ObjCPaidEvents
