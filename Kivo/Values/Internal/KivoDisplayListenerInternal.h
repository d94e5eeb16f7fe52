#pragma once

#include <memory>

#include "Kivo/Values/KivoAppOpenListener.h"
#include "Kivo/Values/KivoRewardedListener.h"

namespace kivo {

// The SDK's makers of the display listeners that hosts cannot make themselves.
struct KivoDisplayListenerInternal {
  static std::shared_ptr<KivoRewardedListener> makeRewardedListener() {
    return std::shared_ptr<KivoRewardedListener>(new KivoRewardedListener());
  }
  static std::shared_ptr<KivoAppOpenListener> makeAppOpenListener() {
    return std::shared_ptr<KivoAppOpenListener>(new KivoAppOpenListener());
  }
};

}  // namespace kivo
