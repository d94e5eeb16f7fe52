#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/AdServing/Banner/AdSize.h"
#include "Platform/AdServing/Banner/BannerViewDelegate.h"
#include "Platform/AdServing/Guarded.h"
#include "Platform/AdServing/PaidEventHandler.h"
#include "Platform/AdServing/ResponseInfo.h"
#include "Platform/AdServing/Scripting/ScriptedResponse.h"
#include "Platform/AdServing/Scripting/ServedAdTarget.h"
#include "Platform/Foundation/Result.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/ViewController.h"

namespace platform::adserving {

class AdScreenController;
class Request;

// A view that shows banner ads of one ad unit, one after another: each load replaces the ad shown
// when it fills and leaves it when it fails. A tap on the ad is a click, which opens the ad's page
// over the root view controller when there is one. Made with std::make_shared; main thread, except
// the paid-event handler, which may be set from any thread.
class BannerView : public ui::View, private ServedAdTarget {
 public:
  explicit BannerView(AdSize adSize = adSizeBanner);

  AdSize adSize() const { return adSize_; }
  // Also the view's size.
  void setAdSize(AdSize adSize);
  const std::string& adUnitId() const { return adUnitId_; }
  void setAdUnitId(std::string adUnitId) { adUnitId_ = std::move(adUnitId); }
  // Held weakly.
  std::shared_ptr<ui::ViewController> rootViewController() const { return rootViewController_.lock(); }
  void setRootViewController(std::weak_ptr<ui::ViewController> controller) {
    rootViewController_ = std::move(controller);
  }
  std::shared_ptr<BannerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) { delegate_ = std::move(delegate); }

  PaidEventHandler paidEventHandler() const { return paidEventHandler_.get(); }
  void setPaidEventHandler(PaidEventHandler handler) { paidEventHandler_.set(std::move(handler)); }
  // The response behind the ad shown; null before the first ad.
  std::shared_ptr<const ResponseInfo> responseInfo() const { return responseInfo_; }

  // The result reaches the delegate. The request may be null.
  void load(std::shared_ptr<const Request> request);

  ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;
  bool handleTap(const ui::Point& point) override;

 private:
  std::weak_ptr<BannerView> weakSelf();
  void received(Result<ScriptedResponse> outcome);
  void notify(std::function<void(BannerViewDelegate&, BannerView&)> call);
  void click();
  void closePage();

  bool serves(const ServedAd& ad) const override;
  bool recordImpression(const ServedAd& ad) override;
  bool recordClick(const ServedAd& ad) override;
  bool reportPaidEvent(const ServedAd& ad, const AdValue& value) override;
  bool dismiss(const ServedAd& ad) override;

  AdSize adSize_;
  std::string adUnitId_;
  std::weak_ptr<ui::ViewController> rootViewController_;
  std::weak_ptr<BannerViewDelegate> delegate_;
  Guarded<PaidEventHandler> paidEventHandler_;
  std::shared_ptr<const ResponseInfo> responseInfo_;
  CallbackThread handlerThread_ = CallbackThread::main;
  std::shared_ptr<ServedAd> current_;
  std::shared_ptr<ui::Label> content_;
  std::weak_ptr<AdScreenController> page_;
};

}  // namespace platform::adserving
