/*
 * Ties an app's asset views to a native ad and turns taps on them into ad clicks. Setting an ad
 * releases the one before, registers the new one and brings the AdChoices view to the front. Hit
 * testing claims points over visible assets for this view, and tap handling then checks the point
 * again before it clicks the ad. View and ad point at each other, the ad weakly, so both sides
 * must be updated when either changes.
 */
#include "Platform/AdServing/Native/NativeAdView.h"

#include "Platform/AdNetworks/NetworkCallLog.h"

namespace platform::adserving {
namespace {

constexpr double kAdChoicesSide = 15;

void record(std::string call, std::string value) {
  adnetworks::NetworkCallLog::shared().record("AdMob", std::move(call), std::move(value));
}

// Hidden itself or below a hidden view, up to `container`.
bool isHiddenWithin(const ui::View& view, const ui::View& container) {
  // The container's own hidden flag is not looked at, only those of the views below it.
  for (const ui::View* current = &view; current && current != &container; current = current->superview().get()) {
    if (current->isHidden()) return true;
  }
  return false;
}

}  // namespace

// One template serves both plain views and the media view. The slot is weak, so something else,
// such as the superview, must keep the asset view alive.
template <class V>
void NativeAdView::setAssetView(std::weak_ptr<V>& slot, const char* asset, std::shared_ptr<V> view) {
  record("NativeAdView.setAssetView", std::string(asset) + (view ? "" : "=nil"));
  slot = std::move(view);
}

void NativeAdView::setHeadlineView(std::shared_ptr<ui::View> view) { setAssetView(headline_, "headline", view); }
void NativeAdView::setAdvertiserView(std::shared_ptr<ui::View> view) { setAssetView(advertiser_, "advertiser", view); }
void NativeAdView::setBodyView(std::shared_ptr<ui::View> view) { setAssetView(body_, "body", view); }
void NativeAdView::setIconView(std::shared_ptr<ui::View> view) { setAssetView(icon_, "icon", view); }
void NativeAdView::setMediaView(std::shared_ptr<MediaView> view) { setAssetView(media_, "media", view); }
void NativeAdView::setCallToActionView(std::shared_ptr<ui::View> view) {
  setAssetView(callToAction_, "callToAction", view);
}

void NativeAdView::setNativeAd(std::shared_ptr<NativeAd> ad) {
  record("NativeAdView.setNativeAd", ad ? "adUnitId=" + ad->adUnitId() : "nil");
  // Setting the same ad again skips the detach and simply registers it once more.
  if (nativeAd_ && nativeAd_ != ad) nativeAd_->detachFrom(*this);
  nativeAd_ = std::move(ad);
  if (!nativeAd_) {
    if (adChoices_) adChoices_->setHidden(true);
    return;
  }
  // nativeAd_ must be set by now, since registering plays the scripted events. If another view had
  // the ad, registering also makes that view lose it.
  nativeAd_->registerWith(std::static_pointer_cast<NativeAdView>(shared_from_this()));
  if (!adChoices_) {
    adChoices_ = std::make_shared<ui::View>();
    adChoices_->setBackgroundColor(ui::Color::systemGray3());
  }
  // Above whatever the app put in since.
  adChoices_->removeFromSuperview();
  addSubview(adChoices_);
  adChoices_->setHidden(false);
  // The new ad may ask for a different corner than the last one.
  setNeedsLayout();
}

void NativeAdView::lose(const NativeAd& ad) {
  // Only the ad now held is dropped; a call about another ad changes nothing.
  if (nativeAd_.get() != &ad) return;
  nativeAd_.reset();
  if (adChoices_) adChoices_->setHidden(true);
}

bool NativeAdView::registeredAssetAt(const ui::Point& point) const {
  // An ad that was unregistered directly is still held here, so the pointer alone does not prove
  // registration.
  if (!nativeAd_ || !nativeAd_->isRegisteredWith(*this)) return false;
  for (const auto& asset : {headline_.lock(), advertiser_.lock(), body_.lock(), icon_.lock(),
                            std::shared_ptr<ui::View>(media_.lock()), callToAction_.lock()}) {
    // Skips assets that were never set, have been destroyed, were moved out of this view or are
    // hidden.
    if (!asset || !asset->isDescendantOf(*this) || isHiddenWithin(*asset, *this)) continue;
    // An asset may be nested several views deep, so its bounds are converted to this view's
    // coordinates before the comparison.
    if (asset->convertRect(asset->bounds(), this).contains(point)) return true;
  }
  return false;
}

// Taps on registered assets come to this view, as the SDK's tracking does.
std::shared_ptr<ui::View> NativeAdView::hitTest(const ui::Point& point) {
  auto hit = ui::View::hitTest(point);
  // A null hit stays null, so a point the base class rejects is not claimed even if an asset lies
  // there.
  if (hit && registeredAssetAt(point)) return shared_from_this();
  return hit;
}

bool NativeAdView::handleTap(const ui::Point& point) {
  if (registeredAssetAt(point)) {
    nativeAd_->click();
    return true;
  }
  return ui::View::handleTap(point);
}

void NativeAdView::layoutSubviews() {
  if (!adChoices_ || !nativeAd_) return;
  const ui::Rect area = bounds();
  const auto position = nativeAd_->adChoicesPosition();
  const bool left = position == AdChoicesPosition::topLeftCorner || position == AdChoicesPosition::bottomLeftCorner;
  const bool top = position == AdChoicesPosition::topLeftCorner || position == AdChoicesPosition::topRightCorner;
  // In bounds of 300 by 250 at the origin, the top right corner puts the icon at x = 300 - 15 =
  // 285, y = 0.
  adChoices_->setFrame(ui::Rect{left ? area.minX() : area.maxX() - kAdChoicesSide,
                                top ? area.minY() : area.maxY() - kAdChoicesSide, kAdChoicesSide, kAdChoicesSide});
}

}  // namespace platform::adserving
