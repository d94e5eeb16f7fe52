#pragma once

namespace kivo {

struct AdEventLoggerInternal {
  // Tests only: no shared logger, as in a fresh process. The dropped logger stops its timers.
  static void resetForTesting();
};

}  // namespace kivo
