#pragma once

namespace kivo {

struct KivoKeyManagerInternal {
  static void resetForTesting();
};

}  // namespace kivo
