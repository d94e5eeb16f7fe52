#pragma once

#include "Kivo/Values/KivoDisplayListenerBase.h"

namespace kivo {

struct KivoDisplayListenerInternal;

// Made by the loaded app-open ad; hosts receive it from the ad.
class KivoAppOpenListener final : public KivoDisplayListenerBase {
 private:
  friend struct KivoDisplayListenerInternal;
  KivoAppOpenListener() = default;
};

}  // namespace kivo
