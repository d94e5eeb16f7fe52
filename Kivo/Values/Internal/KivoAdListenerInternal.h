#pragma once

#include <functional>
#include <optional>

#include "Kivo/Values/Internal/KivoRevenueInfo.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"

namespace kivo {

// The SDK's side of KivoAdListener: the paid-event closure, read and set like the public ones.
struct KivoAdListenerInternal {
  using InternalEventHandler = std::function<void(const std::optional<KivoAdInfo>&, const KivoRevenueInfo&)>;

  template <class T>
  static InternalEventHandler& onAdInternalEvent(KivoAdListener<T>& listener) {
    return listener.onAdInternalEvent_;
  }
  template <class T>
  static const InternalEventHandler& onAdInternalEvent(const KivoAdListener<T>& listener) {
    return listener.onAdInternalEvent_;
  }
};

}  // namespace kivo
