/*
 * Plays a scripted ad load into a banner and reports what happens to its delegate. A load ends in
 * received(), which makes a new ServedAd the current one, fills the label and starts the scripted
 * events; those come back through the ServedAdTarget methods, while taps come from the view
 * itself. Both ways of clicking meet in click(), which may open a page that closePage() takes
 * down. Delegate calls all go through notify(), and closures that may outlive the banner hold it
 * weakly.
 */
#include "Platform/AdServing/Banner/BannerView.h"

#include "Platform/AdServing/Screen/AdScreenController.h"
#include "Platform/AdServing/Scripting/AdServingScriptInternal.h"
#include "Platform/AdServing/Scripting/CallbackDelivery.h"
#include "Platform/AdServing/Scripting/ScriptedLoadRunner.h"
#include "Platform/AdServing/Scripting/ServedAd.h"

namespace platform::adserving {

BannerView::BannerView(AdSize adSize) : ui::View(ui::Rect{{0, 0}, adSize}), adSize_(adSize) {}

void BannerView::setAdSize(AdSize adSize) {
  adSize_ = adSize;
  // Only the size changes; the origin stays where the host put it. Layout by constraints learns of
  // the new size through the invalidation that follows.
  setFrame(ui::Rect{frame().origin, adSize});
  invalidateIntrinsicContentSize();
}

void BannerView::load(std::shared_ptr<const Request> request) {
  // A load does not keep the banner alive: if it is freed first, the outcome is dropped and no
  // delegate hears of it.
  auto weak = weakSelf();
  LoadCall call{.name = "BannerView.load", .adUnitId = adUnitId_, .format = AdFormat::banner, .request = request};
  runScriptedLoad(call, [weak](Result<ScriptedResponse> outcome) {
    if (auto self = weak.lock()) self->received(std::move(outcome));
  });
}

void BannerView::received(Result<ScriptedResponse> outcome) {
  // A failed load leaves the previous ad, its label and its response info in place, so a refresh
  // without an ad keeps the old one showing and tappable.
  if (!outcome) {
    return notify([error = outcome.error()](BannerViewDelegate& delegate, BannerView& view) {
      delegate.bannerViewDidFailToReceiveAd(view, error);
    });
  }
  auto response = std::move(outcome).value();
  responseInfo_ = response.responseInfo;
  handlerThread_ = response.script.handlerThread;
  // Shares ownership with the view but points at its ServedAdTarget part, so no second owner is
  // created for the same object.
  std::shared_ptr<ServedAdTarget> target(shared_from_this(), static_cast<ServedAdTarget*>(this));
  // Replacing current_ also retires the ad before it, since serves() compares addresses.
  current_ = std::make_shared<ServedAd>(adUnitId_, AdFormat::banner, target, response.script.events);
  AdServingScriptInternal::addServedAd(current_);

  // The label is made once and reused by later loads; adding one per load would stack them up.
  if (!content_) {
    content_ = std::make_shared<ui::Label>();
    content_->setTextAlignment(ui::TextAlignment::center);
    content_->setAdjustsFontSizeToFitWidth(true);
    content_->setMinimumScaleFactor(0.5);
    content_->setBackgroundColor(ui::Color::secondarySystemBackground());
    addSubview(content_);
  }
  const auto& loaded = responseInfo_->loadedAdNetworkResponseInfo;
  content_->setText(loaded ? "Test ad from " + loaded->adSourceName : "Test ad");
  setNeedsLayout();

  // Handed over before the scripted events start, so the delegate's news of the ad goes ahead of
  // its impressions and clicks.
  notify([](BannerViewDelegate& delegate, BannerView& view) { delegate.bannerViewDidReceiveAd(view); });
  current_->playScriptedEvents();
}

void BannerView::notify(std::function<void(BannerViewDelegate&, BannerView&)> call) {
  auto weak = weakSelf();
  deliver(CallbackThread::main, [weak, call = std::move(call)] {
    auto self = weak.lock();
    if (!self) return;
    // The delegate is looked up at delivery, so one set or removed after the event was reported
    // still counts.
    if (auto delegate = self->delegate()) call(*delegate, *self);
  });
}

// Needs a banner owned by a shared_ptr, so it cannot be used from the constructor.
std::weak_ptr<BannerView> BannerView::weakSelf() { return std::static_pointer_cast<BannerView>(shared_from_this()); }

ui::Size BannerView::intrinsicContentSize() const { return adSize_; }

void BannerView::layoutSubviews() {
  if (content_) content_->setFrame(bounds());
}

bool BannerView::handleTap(const ui::Point&) {
  // Before the first ad arrives the tap is left unhandled.
  if (!current_) return false;
  click();
  return true;
}

// Counts the click and, as a browser would, opens the ad's page over the root view controller.
void BannerView::click() {
  notify([](BannerViewDelegate& delegate, BannerView& view) { delegate.bannerViewDidRecordClick(view); });
  auto root = rootViewController();
  // The click has been reported by now, even if no page can open. A page that still exists blocks
  // a second one, so quick repeated taps count as clicks but open one page.
  if (!root || !page_.expired()) return;
  auto presenter = AdScreenController::presenterFor(root);
  if (!presenter) return;
  auto page = std::make_shared<AdScreenController>("The page of the test ad");
  auto weak = weakSelf();
  page->onClose = [weak] {
    if (auto self = weak.lock()) self->closePage();
  };
  // Held weakly, so page_ expires by itself once the page is freed and the next click can open
  // another.
  page_ = page;
  notify([](BannerViewDelegate& delegate, BannerView& view) { delegate.bannerViewWillPresentScreen(view); });
  (*presenter)->present(page, true);
}

void BannerView::closePage() {
  auto page = page_.lock();
  // Closing can be asked for by the page and by a script; the second request stops here, so the
  // delegate gets one will-dismiss per page.
  if (!page || page->isBeingDismissed()) return;
  notify([](BannerViewDelegate& delegate, BannerView& view) { delegate.bannerViewWillDismissScreen(view); });
  auto weak = weakSelf();
  page->dismiss(true, [weak] {
    if (auto self = weak.lock()) {
      self->notify([](BannerViewDelegate& delegate, BannerView& view) { delegate.bannerViewDidDismissScreen(view); });
    }
  });
}

bool BannerView::serves(const ServedAd& ad) const { return &ad == current_.get(); }

bool BannerView::recordImpression(const ServedAd&) {
  notify([](BannerViewDelegate& delegate, BannerView& view) { delegate.bannerViewDidRecordImpression(view); });
  return true;
}

bool BannerView::recordClick(const ServedAd&) {
  click();
  return true;
}

bool BannerView::reportPaidEvent(const ServedAd&, const AdValue& value) {
  // The handler is captured now, unlike the delegate, so replacing it later does not affect this
  // event. The event counts as reported even when no handler is set.
  if (auto handler = paidEventHandler()) deliver(handlerThread_, [handler, value] { handler(value); });
  return true;
}

bool BannerView::dismiss(const ServedAd&) {
  // The same conditions under which closePage() would do nothing, checked first so that the caller
  // learns there was no page to dismiss.
  if (page_.expired() || page_.lock()->isBeingDismissed()) return false;
  closePage();
  return true;
}

}  // namespace platform::adserving
