#pragma once

namespace kivo {

struct AppLifecycleObserverInternal {
  // Tests only: drops the process-wide observer (its observations end) so the next use makes a new one.
  static void resetForTesting();
};

}  // namespace kivo
