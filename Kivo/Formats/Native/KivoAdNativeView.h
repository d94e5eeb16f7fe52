#pragma once

#include <memory>

#include "Kivo/Formats/Native/AdNativeLoadable.h"
#include "Kivo/Formats/Native/CommonAdNativeView.h"
#include "Kivo/Formats/Native/KivoAdNative.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Platform/AdServing/Native/NativeAdView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

class KivoServiceProtocol;
struct KivoAdNativeViewInternal;

// The native view hosts make: add your own views for the ad's assets to it (they land in the
// ad-serving SDK's native ad view that fills it), bind them, set the listener, and each loaded ad
// is shown in them; taps on them are the ad's clicks.
class KivoAdNativeView : public CommonAdNativeView {
 public:
  // On the main thread. The first use of the SDK builds its core here.
  static std::shared_ptr<KivoAdNativeView> make(KivoAdUnit unit, bool autoLoad);

  // Also registers the views with the ad-serving SDK's native ad view: a media container gets a
  // media view of that SDK, filling it.
  void bindViews(std::shared_ptr<platform::ui::Label> titleLabel, std::shared_ptr<platform::ui::Label> advertiserLabel,
                 std::shared_ptr<platform::ui::Label> bodyLabel, std::shared_ptr<platform::ui::ImageView> iconImageView,
                 std::shared_ptr<platform::ui::View> mediaContentView,
                 std::shared_ptr<platform::ui::Button> callToActionButton) override;
  // Unregisters the ad shown, which then reports nothing more.
  void clearNativeAd() override;
  // Fills the registered views with the ad's assets, hiding those of absent assets, and registers
  // the ad, which from then on counts its impression and the taps on those views.
  void renderAd(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>& loader) override;

 protected:
  KivoAdNativeView(KivoAdUnit unit, bool autoLoad);
  // With the unit looked up through `kivoService` instead of the SDK's core.
  KivoAdNativeView(KivoAdUnit unit, bool autoLoad, std::shared_ptr<KivoServiceProtocol> kivoService);

  // The ad-serving SDK's native ad view: the container of this view, where assets are registered.
  const std::shared_ptr<platform::adserving::NativeAdView>& gadNativeAdView() const { return gadNativeAdView_; }

 private:
  friend struct KivoAdNativeViewInternal;

  KivoAdNativeView(KivoAdUnit unit, bool autoLoad, std::shared_ptr<platform::adserving::NativeAdView> gadNativeAdView,
                   std::shared_ptr<KivoServiceProtocol> kivoService);

  const std::shared_ptr<platform::adserving::NativeAdView> gadNativeAdView_;
};

}  // namespace kivo
