#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/AdServing/Guarded.h"
#include "Platform/AdServing/Native/AdChoicesPosition.h"
#include "Platform/AdServing/Native/MediaContent.h"
#include "Platform/AdServing/Native/NativeAdDelegate.h"
#include "Platform/AdServing/Native/NativeAdImage.h"
#include "Platform/AdServing/PaidEventHandler.h"
#include "Platform/AdServing/ResponseInfo.h"
#include "Platform/AdServing/Scripting/ScriptedResponse.h"
#include "Platform/AdServing/Scripting/ServedAdTarget.h"

namespace platform::adserving {

class NativeAdView;
class ServedAd;

// One loaded native ad: its assets, shown by the app in a native ad view that registers the ad.
// Its impressions and clicks count until it is unregistered. The delegate and the paid-event
// handler may be set from any thread; registration is main-thread work.
class NativeAd : public std::enable_shared_from_this<NativeAd>, private ServedAdTarget {
 public:
  // Made by the ad loader that loaded it.
  static std::shared_ptr<NativeAd> make(std::string adUnitId, ScriptedResponse response,
                                        AdChoicesPosition adChoicesPosition);
  NativeAd(const NativeAd&) = delete;
  NativeAd& operator=(const NativeAd&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  const std::optional<std::string>& headline() const { return assets_.headline; }
  const std::optional<std::string>& advertiser() const { return assets_.advertiser; }
  const std::optional<std::string>& body() const { return assets_.body; }
  const std::optional<std::string>& callToAction() const { return assets_.callToAction; }
  // Null when the ad has none.
  const std::shared_ptr<const NativeAdImage>& icon() const { return icon_; }
  const std::shared_ptr<const MediaContent>& mediaContent() const { return mediaContent_; }
  // Never null.
  const std::shared_ptr<const ResponseInfo>& responseInfo() const { return responseInfo_; }
  AdChoicesPosition adChoicesPosition() const { return adChoicesPosition_; }

  std::shared_ptr<NativeAdDelegate> delegate() const { return delegate_.get().lock(); }
  void setDelegate(std::weak_ptr<NativeAdDelegate> delegate) { delegate_.set(std::move(delegate)); }
  PaidEventHandler paidEventHandler() const { return paidEventHandler_.get(); }
  void setPaidEventHandler(PaidEventHandler handler) { paidEventHandler_.set(std::move(handler)); }

  // The ad stops counting taps on its native ad view, and records nothing more until a view
  // registers it again.
  void unregisterAdView();

 private:
  friend class NativeAdView;

  NativeAd(std::string adUnitId, ScriptedResponse response, AdChoicesPosition adChoicesPosition);

  // By NativeAdView::setNativeAd, on the main thread.
  void registerWith(const std::shared_ptr<NativeAdView>& view);
  void detachFrom(const NativeAdView& view);
  bool isRegisteredWith(const NativeAdView& view) const;
  // A user's tap on a registered asset view.
  void click();
  void notify(void (NativeAdDelegate::*method)(NativeAd&));

  bool serves(const ServedAd& ad) const override;
  bool recordImpression(const ServedAd& ad) override;
  bool recordClick(const ServedAd& ad) override;
  bool reportPaidEvent(const ServedAd& ad, const AdValue& value) override;

  const std::string adUnitId_;
  const NativeAssets assets_;
  const std::shared_ptr<const NativeAdImage> icon_;
  const std::shared_ptr<const MediaContent> mediaContent_;
  const std::shared_ptr<const ResponseInfo> responseInfo_;
  const AdChoicesPosition adChoicesPosition_;
  const CallbackThread handlerThread_;

  Guarded<std::weak_ptr<NativeAdDelegate>> delegate_;
  Guarded<PaidEventHandler> paidEventHandler_;

  // Main thread.
  std::weak_ptr<NativeAdView> view_;
  bool unregistered_ = false;
  std::shared_ptr<ServedAd> served_;
};

}  // namespace platform::adserving
