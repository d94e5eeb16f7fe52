#pragma once

#include "Kivo/Values/KivoDisplayListenerBase.h"

namespace kivo {

// What a light popup reports: shown, dismissed (once per showing, however it left the screen), and
// failed to show when it is already on screen or cannot be presented.
class KivoLightPopupListener final : public KivoDisplayListenerBase {
 public:
  KivoLightPopupListener() = default;
};

}  // namespace kivo
