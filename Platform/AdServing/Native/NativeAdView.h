#pragma once

#include <memory>

#include "Platform/AdServing/Native/MediaView.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/UI/Views/View.h"

namespace platform::adserving {

// The view an app shows a native ad in: it holds the app's views of the ad's assets and registers
// the ad. A tap on a visible registered asset view (hidden ones do not count, transparent ones do)
// is a click of the ad, whatever the asset view would do with it. The AdChoices icon sits in the
// corner the ad's loader asked for. Made with std::make_shared; main thread.
class NativeAdView : public ui::View {
 public:
  using ui::View::View;

  // The asset views, held weakly; each lies inside this view.
  std::shared_ptr<ui::View> headlineView() const { return headline_.lock(); }
  void setHeadlineView(std::shared_ptr<ui::View> view);
  std::shared_ptr<ui::View> advertiserView() const { return advertiser_.lock(); }
  void setAdvertiserView(std::shared_ptr<ui::View> view);
  std::shared_ptr<ui::View> bodyView() const { return body_.lock(); }
  void setBodyView(std::shared_ptr<ui::View> view);
  std::shared_ptr<ui::View> iconView() const { return icon_.lock(); }
  void setIconView(std::shared_ptr<ui::View> view);
  std::shared_ptr<MediaView> mediaView() const { return media_.lock(); }
  void setMediaView(std::shared_ptr<MediaView> view);
  std::shared_ptr<ui::View> callToActionView() const { return callToAction_.lock(); }
  void setCallToActionView(std::shared_ptr<ui::View> view);

  const std::shared_ptr<NativeAd>& nativeAd() const { return nativeAd_; }
  // Registers the ad with this view (and out of any other); null shows none.
  void setNativeAd(std::shared_ptr<NativeAd> ad);
  // Shown while an ad is registered.
  const std::shared_ptr<ui::View>& adChoicesView() const { return adChoices_; }

  std::shared_ptr<ui::View> hitTest(const ui::Point& point) override;
  bool handleTap(const ui::Point& point) override;
  void layoutSubviews() override;

 private:
  friend class NativeAd;

  template <class V>
  void setAssetView(std::weak_ptr<V>& slot, const char* asset, std::shared_ptr<V> view);
  bool registeredAssetAt(const ui::Point& point) const;
  // The ad went to another view.
  void lose(const NativeAd& ad);

  std::weak_ptr<ui::View> headline_;
  std::weak_ptr<ui::View> advertiser_;
  std::weak_ptr<ui::View> body_;
  std::weak_ptr<ui::View> icon_;
  std::weak_ptr<MediaView> media_;
  std::weak_ptr<ui::View> callToAction_;
  std::shared_ptr<NativeAd> nativeAd_;
  std::shared_ptr<ui::View> adChoices_;
};

}  // namespace platform::adserving
