#pragma once

#include <memory>

#include "Kivo/Core/Plugins/Internal/HasPlugin.h"
#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Values/KivoPlugin.h"

namespace kivo {

// The plugin of a public owner whose headers cannot name HasPlugin: the owner keeps one slot for
// its life, as the only strong holder, and forwards registerPlugin() to it, so the slot's
// forwarders do nothing once the owner is gone.
class PluginSlot final : public PluginRegisterble, public HasPlugin, public std::enable_shared_from_this<PluginSlot> {
 public:
  std::shared_ptr<KivoPlugin> plugin() const override { return plugin_; }
  void setPlugin(std::shared_ptr<KivoPlugin> plugin) override { plugin_ = std::move(plugin); }

 protected:
  std::weak_ptr<HasPlugin> weakPluginOwner() override { return weak_from_this(); }

 private:
  std::shared_ptr<KivoPlugin> plugin_;
};

}  // namespace kivo
