#pragma once

#include <functional>
#include <memory>

#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Formats/Native/AdNativeLoadable.h"
#include "Kivo/Formats/Native/KivoAdNative.h"
#include "Kivo/Formats/Shared/VisibilityTrackingView.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoPlugin.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Result.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

class KivoServiceProtocol;
struct KivoAdUnitItem;
struct CommonAdNativeViewInternal;
template <class Loader>
class AdViewDriver;

// The base of every view that shows a native ad of one ad unit. It sets the unit up as soon as it
// is made, loads when the host asks or, with autoLoad, when it is seen; refreshes on the unit's
// interval while seen and the app active; retries failures with back-off; and reports to its
// listener. It draws nothing: subclasses bind asset views and render each loaded ad through
// bindViews(), clearNativeAd() and renderAd(). All its content lives in the container a subclass
// gives it (`adView`), which fills the view. Made and used on the main thread.
class CommonAdNativeView : public VisibilityTrackingView, public PluginRegisterble {
 public:
  using NativeLoaderFactory =
      std::function<void(KivoAdUnitItem, std::function<void(platform::Result<std::shared_ptr<AdNativeLoadable>>)>)>;

  ~CommonAdNativeView() override;

  // The host's listener: load results (with this view's unit), clicks and impressions, on the
  // main thread.
  KivoAdListener<KivoAdUnit>& listener() const;

  // Keeps the host's asset views, each may be null, in place of the ones bound before.
  virtual void bindViews(std::shared_ptr<platform::ui::Label> titleLabel,
                         std::shared_ptr<platform::ui::Label> advertiserLabel,
                         std::shared_ptr<platform::ui::Label> bodyLabel,
                         std::shared_ptr<platform::ui::ImageView> iconImageView,
                         std::shared_ptr<platform::ui::View> mediaContentView,
                         std::shared_ptr<platform::ui::Button> callToActionButton);
  // Lets go of the ad shown; nothing here. Called on the main thread before every load, the
  // refresh's too.
  virtual void clearNativeAd();
  // Shows a loaded ad; nothing here. Called on the main thread after each successful load.
  virtual void renderAd(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader);
  // Loads now (as soon as the unit is set up), dropped while a load is in flight. Without autoLoad
  // the first call also lets visibility, retries and refreshes load from then on.
  virtual void loadAd();
  // Adds `view` to the container instead, so that everything a host or subclass adds lies in it.
  void addSubview(const std::shared_ptr<platform::ui::View>& view) override;
  void registerPlugin(std::shared_ptr<KivoPlugin> plugin) override;

 protected:
  void visibilityMayHaveChanged() override;
  // `adView`: the container that fills the view; `kivoService`: the core service the unit is
  // looked up with.
  CommonAdNativeView(KivoAdUnit unit, bool autoLoad, NativeLoaderFactory loaderFactory,
                     std::shared_ptr<platform::ui::View> adView, std::shared_ptr<KivoServiceProtocol> kivoService);
  // The end of construction, right after the view is made: puts the container in and starts the
  // unit's set-up. A subclass's own steps that add subviews or bind views come after it.
  void startUnitSetUp();

  const KivoAdUnit& unit() const;
  const std::shared_ptr<platform::ui::View>& adView() const { return adView_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::Label>& advertiserLabel() const { return advertiserLabel_; }
  const std::shared_ptr<platform::ui::Label>& bodyLabel() const { return bodyLabel_; }
  const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return iconImageView_; }
  const std::shared_ptr<platform::ui::View>& mediaContentView() const { return mediaContentView_; }
  const std::shared_ptr<platform::ui::Button>& callToActionButton() const { return callToActionButton_; }

 private:
  friend struct CommonAdNativeViewInternal;
  using Driver = AdViewDriver<std::shared_ptr<AdNativeLoadable>>;

  void setupAdView();
  bool configureLoader(const std::shared_ptr<AdNativeLoadable>& loader);
  void startNativeLoadTask();
  static void finishNativeLoad(std::shared_ptr<CommonAdNativeView> view, std::weak_ptr<AdNativeLoadable> loader,
                               platform::Result<KivoAdNative> result);
  void handleNativeLoaded(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader);
  void handleNativeLoadFailed(const platform::ErrorPtr& error);

  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::Label> advertiserLabel_;
  std::shared_ptr<platform::ui::Label> bodyLabel_;
  std::shared_ptr<platform::ui::ImageView> iconImageView_;
  std::shared_ptr<platform::ui::View> mediaContentView_;
  std::shared_ptr<platform::ui::Button> callToActionButton_;
  const std::shared_ptr<platform::ui::View> adView_;
  std::shared_ptr<Driver> driver_;
};

}  // namespace kivo
