/*
 * Builds a native ad from a scripted response and turns what is recorded on it into delegate and
 * paid-event calls. The factory pairs the ad with a ServedAd that targets it and adds that to the
 * shared script. A view then registers the ad, which plays the scripted events. Impressions and
 * clicks reported through the target interface are refused once the ad is unregistered, until a
 * view registers it again.
 */
#include "Platform/AdServing/Native/NativeAd.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/Native/NativeAdView.h"
#include "Platform/AdServing/Scripting/AdServingScriptInternal.h"
#include "Platform/AdServing/Scripting/CallbackDelivery.h"
#include "Platform/AdServing/Scripting/ServedAd.h"

namespace platform::adserving {
namespace {

// The icon of a test ad: a square of the system's blue.
std::shared_ptr<const NativeAdImage> iconOf(const std::optional<ui::Size>& size) {
  if (!size) return nullptr;
  // A side that rounds to 0, such as 0.4, is raised to 1, so the pixel buffer is never empty.
  const int width = std::max(1, static_cast<int>(std::lround(size->width)));
  const int height = std::max(1, static_cast<int>(std::lround(size->height)));
  const std::uint32_t blue = 0xFF007AFF;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), blue);
  auto image = std::make_shared<const ui::Image>(width, height, std::move(pixels));
  return std::make_shared<const NativeAdImage>(std::move(image));
}

std::shared_ptr<const MediaContent> mediaOf(const std::optional<NativeAssets::Media>& media) {
  if (!media) return nullptr;
  return std::make_shared<const MediaContent>(media->aspectRatio, media->hasVideoContent, media->durationSeconds);
}

}  // namespace

// Members are initialised in the order the class declares them, so assets_ must stay declared
// before icon_ and mediaContent_, which read it.
NativeAd::NativeAd(std::string adUnitId, ScriptedResponse response, AdChoicesPosition adChoicesPosition)
    : adUnitId_(std::move(adUnitId)),
      assets_(response.script.nativeAssets),
      icon_(iconOf(assets_.icon)),
      mediaContent_(mediaOf(assets_.media)),
      responseInfo_(std::move(response.responseInfo)),
      adChoicesPosition_(adChoicesPosition),
      handlerThread_(response.script.handlerThread) {}

std::shared_ptr<NativeAd> NativeAd::make(std::string adUnitId, ScriptedResponse response,
                                         AdChoicesPosition adChoicesPosition) {
  // The constructor is private, which rules out std::make_shared. The id and the response are
  // copied here because both are used again below.
  std::shared_ptr<NativeAd> ad(new NativeAd(adUnitId, response, adChoicesPosition));
  // This pointer shares ownership with the ad but points at its private base, a conversion allowed
  // only inside the class.
  std::shared_ptr<ServedAdTarget> target(ad, static_cast<ServedAdTarget*>(ad.get()));
  ad->served_ = std::make_shared<ServedAd>(std::move(adUnitId), AdFormat::native, target, response.script.events);
  AdServingScriptInternal::addServedAd(ad->served_);
  return ad;
}

void NativeAd::unregisterAdView() {
  adnetworks::NetworkCallLog::shared().record("AdMob", "NativeAd.unregisterAdView", "adUnitId=" + adUnitId_);
  // The view still holds the ad, but isRegisteredWith now answers false, so taps on its assets
  // stop being clicks.
  view_.reset();
  unregistered_ = true;
}

void NativeAd::registerWith(const std::shared_ptr<NativeAdView>& view) {
  // Registering again with the same view must not call lose, which would clear the ad pointer that
  // setNativeAd has just stored.
  if (auto previous = view_.lock(); previous && previous != view) previous->lose(*this);
  view_ = view;
  unregistered_ = false;
  // Comes last because recordImpression and recordClick return false while unregistered_ is still
  // set.
  served_->playScriptedEvents();
}

void NativeAd::detachFrom(const NativeAdView& view) {
  // A view that no longer has the ad cannot undo its registration with a newer one.
  if (view_.lock().get() == &view) view_.reset();
}

bool NativeAd::isRegisteredWith(const NativeAdView& view) const { return view_.lock().get() == &view; }

void NativeAd::click() { notify(&NativeAdDelegate::nativeAdDidRecordClick); }

void NativeAd::notify(void (NativeAdDelegate::*method)(NativeAd&)) {
  // A pending call does not keep the ad alive. The delegate is looked up when the call runs, so
  // one set in the meantime is the one that hears it.
  deliver(CallbackThread::main, [weak = weak_from_this(), method] {
    auto self = weak.lock();
    if (!self) return;
    if (auto delegate = self->delegate()) ((*delegate).*method)(*self);
  });
}

bool NativeAd::serves(const ServedAd& ad) const { return &ad == served_.get(); }

bool NativeAd::recordImpression(const ServedAd&) {
  if (unregistered_) return false;
  notify(&NativeAdDelegate::nativeAdDidRecordImpression);
  return true;
}

bool NativeAd::recordClick(const ServedAd&) {
  if (unregistered_) return false;
  click();
  return true;
}

bool NativeAd::reportPaidEvent(const ServedAd&, const AdValue& value) {
  // The callback carries its own copies of the handler and the value, so replacing the handler
  // later does not change this delivery.
  if (auto handler = paidEventHandler()) deliver(handlerThread_, [handler, value] { handler(value); });
  return true;
}

}  // namespace platform::adserving
