/*
 * Stores the three display closures once and implements the interface's accessors over them, so a
 * concrete listener only adds its own parts. The mutable accessors return references into this
 * object: assigning through one sets the closure, and a reference must not outlive the listener.
 */
#pragma once

#include "Kivo/Values/KivoDisplayListener.h"

namespace kivo {

// The closures every display listener stores.
class KivoDisplayListenerBase : public KivoDisplayListener {
 public:
  KivoDisplayListenerBase(const KivoDisplayListenerBase&) = delete;
  KivoDisplayListenerBase& operator=(const KivoDisplayListenerBase&) = delete;

  ShownHandler& onShown() final { return onShown_; }
  const ShownHandler& onShown() const final { return onShown_; }
  FailedToShowHandler& onFailedToShow() final { return onFailedToShow_; }
  const FailedToShowHandler& onFailedToShow() const final { return onFailedToShow_; }
  DismissHandler& onDismiss() final { return onDismiss_; }
  const DismissHandler& onDismiss() const final { return onDismiss_; }

 protected:
  // Protected, so that a listener exists only as part of a derived class.
  KivoDisplayListenerBase() = default;

 private:
  ShownHandler onShown_;
  FailedToShowHandler onFailedToShow_;
  DismissHandler onDismiss_;
};

}  // namespace kivo
