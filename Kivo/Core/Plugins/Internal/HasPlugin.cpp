#include "Kivo/Core/Plugins/Internal/HasPlugin.h"

#include "Kivo/Core/Plugins/Internal/PluginEvent.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace kivo {

KivoAdListenerInternal::InternalEventHandler HasPlugin::makePluginForwarder() {
  return [owner = weakPluginOwner()](const std::optional<KivoAdInfo>& adInfo, const KivoRevenueInfo& revenueInfo) {
    platform::MainQueue::async(platform::bindWeak(owner, [adInfo, revenueInfo](HasPlugin& self) {
      // The plugin at the time of the event: one registered after the load still gets it.
      if (const auto plugin = self.plugin()) sendPluginEvent(*plugin, adInfo, revenueInfo);
    }));
  };
}

}  // namespace kivo
