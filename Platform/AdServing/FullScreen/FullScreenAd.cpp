/*
 * Carries a loaded ad through one showing: ready, on screen, finished, with no way back. loadAd
 * builds the ad and calls serve, which registers it for scripted events; presentAd then puts a
 * screen up and plays those events. Taps and scripted events share the same click and close steps,
 * and all but paid events are refused or ignored unless the ad is on screen. Delegate calls go
 * through notify, while the stage changes at once.
 */
#include "Platform/AdServing/FullScreen/FullScreenAd.h"

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Screen/AdScreenController.h"
#include "Platform/AdServing/Scripting/AdServingScriptInternal.h"
#include "Platform/AdServing/Scripting/CallbackDelivery.h"
#include "Platform/AdServing/Scripting/ServedAd.h"

namespace platform::adserving {
namespace {

void record(std::string call, std::string value) {
  adnetworks::NetworkCallLog::shared().record("AdMob", std::move(call), std::move(value));
}

std::string screenTitle(AdFormat format, const ResponseInfo& response) {
  std::string title = "Test " + std::string(rawValue(format)) + " ad";
  // Without a loaded network response the title stops at "ad".
  if (response.loadedAdNetworkResponseInfo) title += " from " + response.loadedAdNetworkResponseInfo->adSourceName;
  return title;
}

}  // namespace

FullScreenAd::FullScreenAd(AdFormat format, std::string adUnitId, ScriptedResponse response)
    : format_(format),
      adUnitId_(std::move(adUnitId)),
      script_(std::move(response.script)),
      responseInfo_(std::move(response.responseInfo)) {}

FullScreenAd::~FullScreenAd() = default;

// Called by loadAd right after construction and not from the constructor, because shared_from_this
// needs an owning shared_ptr to exist. The target pointer shares ownership with the ad but points
// at its private base.
void FullScreenAd::serve() {
  std::shared_ptr<ServedAdTarget> target(shared_from_this(), static_cast<ServedAdTarget*>(this));
  served_ = std::make_shared<ServedAd>(adUnitId_, format_, target, script_.events);
  AdServingScriptInternal::addServedAd(served_);
}

ErrorPtr FullScreenAd::canPresent(const std::shared_ptr<ui::ViewController>& rootViewController) const {
  // presentAd runs the same checks through presentError, so presenting does not leave this entry
  // in the log.
  record("canPresent", "adUnitId=" + adUnitId_);
  std::shared_ptr<ui::ViewController> presenter;
  return presentError(rootViewController, &presenter);
}

ErrorPtr FullScreenAd::presentError(const std::shared_ptr<ui::ViewController>& rootViewController,
                                    std::shared_ptr<ui::ViewController>* presenter) const {
  // The first failing check wins: an ad already shown reports adAlreadyUsed even when the script
  // also sets an error. `presenter` is written only when null is returned.
  if (stage_ != Stage::ready) return makeError(ErrorCode::adAlreadyUsed);
  if (script_.presentErrorCode) return makeError(*script_.presentErrorCode);
  auto found = AdScreenController::presenterFor(rootViewController);
  if (!found) return found.error();
  *presenter = std::move(found).value();
  return nullptr;
}

void FullScreenAd::presentAd(const std::shared_ptr<ui::ViewController>& rootViewController, const std::string& details,
                             std::function<void()> rewardHandler) {
  record("present", "adUnitId=" + adUnitId_ + details);
  std::shared_ptr<ui::ViewController> presenter;
  if (auto error = presentError(rootViewController, &presenter)) {
    return notify([error](FullScreenContentDelegate& delegate, FullScreenAd& ad) {
      delegate.adDidFailToPresentFullScreenContent(ad, error);
    });
  }
  // Set before the events play, since most event methods refuse an ad that is not on screen. A
  // failed check returns earlier and leaves the stage alone, so a ready ad can be tried again.
  stage_ = Stage::onScreen;
  rewardHandler_ = std::move(rewardHandler);
  auto screen = std::make_shared<AdScreenController>(screenTitle(format_, *responseInfo_));
  // The screen keeps the ad alive while it is up, as the SDK does.
  screen->onContentTap = [self = shared_from_this()] { self->click(); };
  screen->onClose = [self = shared_from_this()] { self->close(nullptr); };
  // Held weakly, since the screen's callbacks own the ad and a strong pointer here would close a
  // cycle.
  screen_ = screen;
  notify([](FullScreenContentDelegate& delegate, FullScreenAd& ad) { delegate.adWillPresentFullScreenContent(ad); });
  presenter->present(screen, true);
  served_->playScriptedEvents();
}

// The delegate is looked up on delivery, so one set in the meantime gets the call. The call is
// dropped when the ad or the delegate is gone.
void FullScreenAd::notify(std::function<void(FullScreenContentDelegate&, FullScreenAd&)> call) {
  deliver(CallbackThread::main, [weak = weak_from_this(), call = std::move(call)] {
    auto self = weak.lock();
    if (!self) return;
    if (auto delegate = self->fullScreenContentDelegate()) call(*delegate, *self);
  });
}

void FullScreenAd::click() {
  if (stage_ != Stage::onScreen) return;
  notify([](FullScreenContentDelegate& delegate, FullScreenAd& ad) { delegate.adDidRecordClick(ad); });
}

// Takes the screen down. Without `afterClosing` this is a dismissal: animated, with the will- and
// did-dismiss calls around it. With it, the ad failed: the screen goes at once, then it runs.
void FullScreenAd::close(std::function<void()> afterClosing) {
  if (stage_ != Stage::onScreen) return;
  // Changed before the screen goes, so a second close returns at the check above.
  stage_ = Stage::finished;
  rewardHandler_ = nullptr;
  auto screen = screen_.lock();
  // Read before `afterClosing` is filled in below, after which the two cases would look alike.
  const bool dismissal = !afterClosing;
  if (dismissal) {
    notify([](FullScreenContentDelegate& delegate, FullScreenAd& ad) { delegate.adWillDismissFullScreenContent(ad); });
    afterClosing = [weak = weak_from_this()] {
      if (auto self = weak.lock()) {
        self->notify(
            [](FullScreenContentDelegate& delegate, FullScreenAd& ad) { delegate.adDidDismissFullScreenContent(ad); });
      }
    };
  }
  // With the screen already gone, the callback still runs, so the did-dismiss call or the failure
  // is still reported.
  if (!screen) return afterClosing();
  screen->dismiss(dismissal, std::move(afterClosing));
}

// Compares addresses, so another served ad of the same unit does not match.
bool FullScreenAd::serves(const ServedAd& ad) const { return &ad == served_.get(); }

bool FullScreenAd::recordImpression(const ServedAd&) {
  if (stage_ != Stage::onScreen) return false;
  notify([](FullScreenContentDelegate& delegate, FullScreenAd& ad) { delegate.adDidRecordImpression(ad); });
  return true;
}

bool FullScreenAd::recordClick(const ServedAd&) {
  if (stage_ != Stage::onScreen) return false;
  click();
  return true;
}

bool FullScreenAd::reportPaidEvent(const ServedAd&, const AdValue& value) {
  // Does not depend on the stage, and counts as handled even when no handler is set.
  if (auto handler = paidEventHandler()) deliver(script_.handlerThread, [handler, value] { handler(value); });
  return true;
}

bool FullScreenAd::earnReward(const ServedAd&) {
  // Kinds that present with a null handler are refused here too.
  if (stage_ != Stage::onScreen || !rewardHandler_) return false;
  rewardEarned();
  deliver(script_.handlerThread, rewardHandler_);
  return true;
}

bool FullScreenAd::failPresentation(const ServedAd&, const ErrorPtr& error) {
  if (stage_ != Stage::onScreen) return false;
  // The non-empty callback selects the failure path, so the delegate hears the error without any
  // will- or did-dismiss call.
  close([weak = weak_from_this(), error] {
    if (auto self = weak.lock()) {
      self->notify([error](FullScreenContentDelegate& delegate, FullScreenAd& ad) {
        delegate.adDidFailToPresentFullScreenContent(ad, error);
      });
    }
  });
  return true;
}

bool FullScreenAd::dismiss(const ServedAd&) {
  if (stage_ != Stage::onScreen) return false;
  close(nullptr);
  return true;
}

}  // namespace platform::adserving
