#pragma once

#include <memory>

#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoPlugin.h"

namespace kivo {

// An owner that keeps the plugin registered on it (at most one), read and written on the main
// thread.
class HasPlugin {
 public:
  virtual ~HasPlugin() = default;

  virtual std::shared_ptr<KivoPlugin> plugin() const = 0;
  virtual void setPlugin(std::shared_ptr<KivoPlugin> plugin) = 0;

  // Replaces the listener's paid-event closure with one that, on the main thread, sends each event
  // to whatever plugin this owner has at that moment; it holds the owner weakly.
  template <class T>
  void installPluginForwarder(KivoAdListener<T>& listener) {
    KivoAdListenerInternal::onAdInternalEvent(listener) = makePluginForwarder();
  }

 protected:
  // The owner itself, weakly: adopters return weak_from_this().
  virtual std::weak_ptr<HasPlugin> weakPluginOwner() = 0;

 private:
  KivoAdListenerInternal::InternalEventHandler makePluginForwarder();
};

}  // namespace kivo
