#pragma once

#include "examples/demo/DemoOutput.h"

namespace demo::ObjCPaidEvents {

// Said where the C++ host shows its plugin's event.
inline void explain() {
  output::step(
      "Its paid event: not told to this host (only a plugin hears of one; the KivoObjC classes register none)");
}

}  // namespace demo::ObjCPaidEvents
