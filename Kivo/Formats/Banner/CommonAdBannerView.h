#pragma once

#include <functional>
#include <memory>

#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Formats/Banner/KivoAdBannerSize.h"
#include "Kivo/Formats/Shared/VisibilityTrackingView.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoPlugin.h"
#include "Platform/Foundation/Result.h"
#include "Platform/UI/Geometry/Size.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/ViewController.h"

namespace kivo {

class AdBannerLoadable;
class KivoServiceProtocol;
struct KivoAdUnitItem;
struct CommonAdBannerViewInternal;
template <class Loader>
class AdViewDriver;

// A view that shows the banner (320 x 50) or MREC (300 x 250) ads of one ad unit, centred at the
// ad's size; without a size from the host it takes the ad's (its intrinsic size). It sets its unit up as soon as it is
// made, loads (at once with autoLoad, else from the host's first loadAd()), refreshes on the
// unit's interval while it is seen and the app active, and retries failures with back-off. Made
// and used on the main thread; KivoAdBannerView is the one hosts make.
class CommonAdBannerView : public VisibilityTrackingView, public PluginRegisterble {
 public:
  using BannerLoaderFactory =
      std::function<void(KivoAdUnitItem, std::function<void(platform::Result<std::shared_ptr<AdBannerLoadable>>)>)>;

  ~CommonAdBannerView() override;

  // The host's listener: load results (with this view's unit), clicks and impressions, on the
  // main thread.
  KivoAdListener<KivoAdUnit>& listener() const;
  // The controller the ad presents its page from when tapped; held weakly.
  std::shared_ptr<platform::ui::ViewController> rootViewController() const;
  virtual void setRootViewController(const std::shared_ptr<platform::ui::ViewController>& controller);
  // Loads now (as soon as the unit is set up), dropped while a load is in flight. Without autoLoad
  // the first call also lets visibility, retries and refreshes load from then on.
  virtual void loadAd();
  void registerPlugin(std::shared_ptr<KivoPlugin> plugin) override;

  platform::ui::Size intrinsicContentSize() const override;

 protected:
  void visibilityMayHaveChanged() override;
  CommonAdBannerView(KivoAdUnit unit, KivoAdBannerSize bannerSize, std::shared_ptr<KivoServiceProtocol> kivoService,
                     bool autoLoad, BannerLoaderFactory loaderFactory);
  // The end of construction, right after the view is made: starts the unit's set-up.
  void startUnitSetUp();

 private:
  friend struct CommonAdBannerViewInternal;
  using Driver = AdViewDriver<std::shared_ptr<AdBannerLoadable>>;

  bool configureLoader(const std::shared_ptr<AdBannerLoadable>& loader);
  void layoutBannerSubview(const std::shared_ptr<platform::ui::View>& bannerView);

  const KivoAdBannerSize bannerSize_;
  std::weak_ptr<platform::ui::ViewController> rootViewController_;
  std::shared_ptr<Driver> driver_;
};

}  // namespace kivo
