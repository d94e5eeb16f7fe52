#pragma once

#include "Kivo/Values/KivoDisplayListenerBase.h"

namespace kivo {

// A light popup reports only shown and dismissed; it never fails to show.
class KivoLightPopupListener final : public KivoDisplayListenerBase {
 public:
  KivoLightPopupListener() = default;
};

}  // namespace kivo
