#pragma once

#include <memory>

#include "Kivo/Values/KivoPlugin.h"

namespace kivo {

// A loader or view that takes a partner's plugin.
class PluginRegisterble {
 public:
  virtual ~PluginRegisterble() = default;

  // Call on the main thread. A plugin whose identifier token does not decrypt, with the app key,
  // to the supported identifier is refused; the log says so and an earlier plugin stays. An
  // accepted one replaces the earlier plugin.
  virtual void registerPlugin(std::shared_ptr<KivoPlugin> plugin);
};

}  // namespace kivo
