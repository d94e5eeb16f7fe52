#pragma once

namespace kivo {

struct CrashMarkerStoreInternal {
  // Tests only: the switch back to off and no lifecycle observer, as in a fresh process.
  static void resetForTesting();
};

}  // namespace kivo
