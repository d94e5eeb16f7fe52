#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Formats/LightPopup/KivoLightPopupAd.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoPlugin.h"

namespace kivo {

class KivoServiceProtocol;
class KivoLightPopupViewController;
class PluginSlot;
struct KivoLightPopupAdLoaderInternal;

// Loads light popups of one ad unit. Each loadAd() builds its own popup, whose card loads the ad;
// the listener gets the loaded popup (once per load), failures, clicks and impressions, on the
// main thread. A plugin registered before loadAd() receives the paid events of that load's popup.
class KivoLightPopupAdLoader final : public PluginRegisterble,
                                     public std::enable_shared_from_this<KivoLightPopupAdLoader> {
 public:
  using Listener = KivoAdListener<std::shared_ptr<KivoLightPopupAd>>;

  // The first use of the SDK builds its core here.
  static std::shared_ptr<KivoLightPopupAdLoader> make(KivoAdUnit unit);
  ~KivoLightPopupAdLoader() override;
  KivoLightPopupAdLoader(const KivoLightPopupAdLoader&) = delete;
  KivoLightPopupAdLoader& operator=(const KivoLightPopupAdLoader&) = delete;

  const KivoAdUnit& unit() const { return unit_; }
  Listener& listener() const { return *listener_; }

  // Starts one load and returns at once; any thread.
  void loadAd();
  // Main thread.
  void registerPlugin(std::shared_ptr<KivoPlugin> plugin) override;

 private:
  friend struct KivoLightPopupAdLoaderInternal;
  KivoLightPopupAdLoader(KivoAdUnit unit, std::shared_ptr<KivoServiceProtocol> kivoService);

  std::string makeLoadKey();
  void startLoad(const std::string& loadKey);
  std::shared_ptr<KivoLightPopupViewController> makePresentation(const std::string& loadKey);
  void forwardClick(const std::optional<KivoAdInfo>& adInfo);
  void forwardImpression(const std::optional<KivoAdInfo>& adInfo);

  const KivoAdUnit unit_;
  const std::shared_ptr<Listener> listener_;
  const std::shared_ptr<PluginSlot> pluginSlot_;
  const std::string loaderId_;
  // Where each popup's card looks its unit up.
  const std::shared_ptr<KivoServiceProtocol> kivoService_;
  // Tells the loads of this loader apart.
  std::atomic<unsigned long> loadCount_{0};
};

}  // namespace kivo
