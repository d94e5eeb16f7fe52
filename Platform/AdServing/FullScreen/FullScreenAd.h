#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/AdServing/FullScreen/FullScreenContentDelegate.h"
#include "Platform/AdServing/Guarded.h"
#include "Platform/AdServing/PaidEventHandler.h"
#include "Platform/AdServing/ResponseInfo.h"
#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/AdServing/Scripting/ScriptedLoadRunner.h"
#include "Platform/AdServing/Scripting/ScriptedResponse.h"
#include "Platform/AdServing/Scripting/ServedAdTarget.h"
#include "Platform/UI/Views/ViewController.h"

namespace platform::adserving {

class AdScreenController;
class Request;
class ServedAd;

// What the interstitial, rewarded and app-open ads share: a loaded ad that goes on screen once, over
// a view controller, and tells its delegate what happens there. The delegate and the paid-event
// handler may be set from any thread; presenting is main-thread work. While on screen the ad is
// kept alive by its screen.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd>, private ServedAdTarget {
 public:
  ~FullScreenAd() override;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  const std::string& adUnitId() const { return adUnitId_; }
  AdFormat format() const { return format_; }
  // The response behind the ad; never null.
  const std::shared_ptr<const ResponseInfo>& responseInfo() const { return responseInfo_; }

  std::shared_ptr<FullScreenContentDelegate> fullScreenContentDelegate() const { return delegate_.get().lock(); }
  void setFullScreenContentDelegate(std::weak_ptr<FullScreenContentDelegate> delegate) {
    delegate_.set(std::move(delegate));
  }
  PaidEventHandler paidEventHandler() const { return paidEventHandler_.get(); }
  void setPaidEventHandler(PaidEventHandler handler) { paidEventHandler_.set(std::move(handler)); }

  // Null when the ad can go on screen over `rootViewController` now (without one: over the key
  // window's topmost controller); otherwise why not. An ad goes on screen once. Main thread.
  ErrorPtr canPresent(const std::shared_ptr<ui::ViewController>& rootViewController) const;

 protected:
  FullScreenAd(AdFormat format, std::string adUnitId, ScriptedResponse response);

  // The class-level load of each kind: the ad, or the error, on the main thread.
  template <class Ad>
  static void loadAd(std::string_view call, AdFormat format, const std::string& adUnitId,
                     const std::shared_ptr<const Request>& request,
                     std::function<void(std::shared_ptr<Ad>, ErrorPtr)> completion) {
    runScriptedLoad({.name = call, .adUnitId = adUnitId, .format = format, .request = request},
                    [adUnitId, completion = std::move(completion)](Result<ScriptedResponse> outcome) {
                      if (!completion) return;
                      if (!outcome) return completion(nullptr, outcome.error());
                      std::shared_ptr<Ad> ad(new Ad(adUnitId, std::move(outcome).value()));
                      ad->serve();
                      completion(std::move(ad), nullptr);
                    });
  }

  // Puts the ad on screen, or tells the delegate why it cannot. `details` go into the call log with
  // the unit; `rewardHandler` is the rewarded ad's. Main thread.
  void presentAd(const std::shared_ptr<ui::ViewController>& rootViewController, const std::string& details,
                 std::function<void()> rewardHandler);
  const ScriptedLoad& script() const { return script_; }
  // Right before the reward handler is called.
  virtual void rewardEarned() {}

 private:
  enum class Stage { ready, onScreen, finished };

  void serve();
  ErrorPtr presentError(const std::shared_ptr<ui::ViewController>& rootViewController,
                        std::shared_ptr<ui::ViewController>* presenter) const;
  void notify(std::function<void(FullScreenContentDelegate&, FullScreenAd&)> call);
  void click();
  void close(std::function<void()> afterClosing);

  bool serves(const ServedAd& ad) const override;
  bool recordImpression(const ServedAd& ad) override;
  bool recordClick(const ServedAd& ad) override;
  bool reportPaidEvent(const ServedAd& ad, const AdValue& value) override;
  bool earnReward(const ServedAd& ad) override;
  bool failPresentation(const ServedAd& ad, const ErrorPtr& error) override;
  bool dismiss(const ServedAd& ad) override;

  const AdFormat format_;
  const std::string adUnitId_;
  const ScriptedLoad script_;
  const std::shared_ptr<const ResponseInfo> responseInfo_;

  Guarded<std::weak_ptr<FullScreenContentDelegate>> delegate_;
  Guarded<PaidEventHandler> paidEventHandler_;

  // Main thread.
  Stage stage_ = Stage::ready;
  std::weak_ptr<AdScreenController> screen_;
  std::function<void()> rewardHandler_;
  std::shared_ptr<ServedAd> served_;
};

}  // namespace platform::adserving
