/*
 * Drives a full-screen loader from request to host callback. Both loadAd forms give the unit ID to
 * the synchronizer, which reports to internalListener_; the handlers wired there keep a loaded ad,
 * point its click and impression closures back at this loader and pass the result to the host's
 * listener_. The wiring needs a loader already owned by a shared_ptr, so connected() does it after
 * construction and before the loader is handed out.
 */
#include "Kivo/Formats/FullScreen/KivoAdLoader.h"

#include <optional>
#include <type_traits>
#include <utility>

#include "Kivo/Core/Internal/KivoAdUnitSynchronizer.h"
#include "Kivo/Core/Plugins/Internal/PluginSlot.h"
#include "Kivo/Formats/FullScreen/KivoAppOpenAd.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAd.h"
#include "Kivo/Formats/FullScreen/KivoRewardedAd.h"
#include "Kivo/Formats/Shared/Internal/AdCallbackCheckpoint.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace kivo {
namespace {

// The host's click or impression closure of a loader that may be gone, called in a later main-thread
// turn (after the presenter has logged the event) inside the ad-callback checkpoint, which is
// written and removed even when nobody hears.
template <class Loader, class Slot>
typename KivoAdListener<typename Loader::Ad>::AdInfoHandler forwarder(std::weak_ptr<Loader> loader,
                                                                      std::string_view callbackName, Slot slot) {
  // callbackName is kept as a view, so its text must outlive the closure; the string literals
  // passed by attachLoadedAd do.
  return [loader = std::move(loader), callbackName, slot](const std::optional<KivoAdInfo>& adInfo) {
    platform::MainQueue::async([loader, callbackName, slot, adInfo] {
      withAdCallbackCheckpoint(callbackName, adInfo, [&] {
        // Locked only at this point, so a closure stored on an ad does not keep the loader alive,
        // yet the loader lasts through the host's call.
        const auto self = loader.lock();
        if (!self) return;
        // The slot is read at call time, so a closure the host sets after the ad has loaded is
        // still heard.
        if (const auto call = self->listener().*slot) call(adInfo);
      });
    });
  };
}

}  // namespace

template <class T>
KivoAdLoader<T>::KivoAdLoader(KivoAdUnit unit, std::shared_ptr<KivoAdUnitSynchronizer<Ad>> synchronizer)
    : unit_(std::move(unit)),
      kivoAdUnitSynchronizer_(std::move(synchronizer)),
      internalListener_(std::make_shared<Listener>()),
      pluginSlot_(std::make_shared<PluginSlot>()),
      listener_(std::make_shared<Listener>()) {
  // Checked here rather than in the header because is_base_of needs T to be a complete type.
  static_assert(std::is_base_of_v<HasAdListener<T>, T>);
}

template <class T>
KivoAdLoader<T>::~KivoAdLoader() = default;

template <class T>
void KivoAdLoader<T>::connectInternalListener() {
  // The info passed along is ignored, as handleAdLoaded reads it from the ad itself.
  internalListener_->onAdLoadSuccess = platform::bindWeak(
      this, [](KivoAdLoader& self, const Ad& ad, const std::optional<KivoAdInfo>&) { self.handleAdLoaded(ad); });
  internalListener_->onAdLoadFail = platform::bindWeak(this, &KivoAdLoader::handleAdLoadFailed);
}

template <class T>
void KivoAdLoader<T>::loadAd() {
  kivoAdUnitSynchronizer_->syncAndLoad(unit_.unitId, internalListener_);
}

template <class T>
void KivoAdLoader<T>::loadAd(LoadCompletion completion) {
  // Off the caller's thread like the fire-and-forget load; the waiting caller keeps the loader.
  platform::BackgroundPool::shared().post(
      platform::TaskPriority::userInitiated, [self = this->shared_from_this(), completion = std::move(completion)] {
        self->kivoAdUnitSynchronizer_->syncAndLoad(self->unit_.unitId, self->internalListener_,
                                                   [self, completion](platform::Result<Ad> result) {
                                                     // An empty completion is allowed; the listener has
                                                     // the result, and the captured loader is still kept
                                                     // until this point.
                                                     if (!completion) return;
                                                     if (result) return completion(std::move(result).value(), nullptr);
                                                     auto error = platform::errorAs<KivoError>(result.error());
                                                     // An error of another type is replaced by the
                                                     // unspecified one, so the host still learns that the
                                                     // load failed.
                                                     completion(nullptr, error ? error : KivoError::unspecified());
                                                   });
      });
}

template <class T>
void KivoAdLoader<T>::registerPlugin(std::shared_ptr<KivoPlugin> plugin) {
  pluginSlot_->registerPlugin(std::move(plugin));
}

template <class T>
void KivoAdLoader<T>::handleAdLoaded(const Ad& ad) {
  // Attached before the host hears of the ad, since the host may show it straight from this
  // callback and its clicks and impressions must be routed by then.
  attachLoadedAd(ad);
  if (const auto call = listener_->onAdLoadSuccess) call(ad, ad->adInfo());
}

template <class T>
void KivoAdLoader<T>::handleAdLoadFailed(const KivoErrorPtr& error) {
  if (const auto call = listener_->onAdLoadFail) call(error);
}

template <class T>
void KivoAdLoader<T>::attachLoadedAd(const Ad& ad) {
  // Lets go of the previous ad. If the host still holds that one, its closures stay wired to this
  // loader and its events keep arriving.
  ad_ = ad;
  // The same listener that the ad's presenter calls from recordClick and recordImpression, so
  // closures set on it earlier are replaced below.
  auto& adListener = ad->listener();
  const std::weak_ptr<KivoAdLoader> weak = this->weak_from_this();
  adListener.onAdClicked = forwarder(weak, "onAdClicked", &Listener::onAdClicked);
  adListener.onAdImpression = forwarder(weak, "onAdImpression", &Listener::onAdImpression);
  // Plugin forwarding is installed on the ad's own listener, not the loader's, so it is repeated
  // for each loaded ad.
  pluginSlot_->installPluginForwarder(adListener);
}

// The loader's members are defined in this file, so a loader for a new ad type needs its own line
// here.
template class KivoAdLoader<KivoInterstitialAd>;
template class KivoAdLoader<KivoRewardedAd>;
template class KivoAdLoader<KivoAppOpenAd>;

}  // namespace kivo
