#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupAdInternal.h"
#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupAdLoaderInternal.h"
#include "Kivo/Formats/LightPopup/Internal/KivoLightPopupViewController.h"
#include "Kivo/Formats/LightPopup/KivoLightPopupAd.h"
#include "Kivo/Formats/LightPopup/KivoLightPopupAdLoader.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Kivo/Formats/Native/NativeTestSupport.h"

namespace kivo::testing {

// Light popups of the native test unit, loaded by a loader whose listener, like each loaded popup's
// display listener, writes what it hears, and shown from the root controller of a phone-sized
// window with a notch and a home indicator.
class LightPopupTest : public NativeTest {
 protected:
  LightPopupTest() {
    window->setWindowSafeAreaInsets(platform::ui::EdgeInsets{47, 0, 34, 0});
    window->setRootViewController(host);
  }

  std::shared_ptr<KivoLightPopupAdLoader> makeLoader() {
    auto made = KivoLightPopupAdLoaderInternal::make(KivoAdUnit{kNativeUnitId, std::nullopt}, service);
    auto& listener = made->listener();
    listener.onAdLoadSuccess = [this](const std::shared_ptr<KivoLightPopupAd>& ad,
                                      const std::optional<KivoAdInfo>& adInfo) {
      loaded.push_back(ad);
      hear("loaded " + describe(adInfo));
    };
    listener.onAdLoadFail = [this](const KivoErrorPtr& error) { hear("failed: " + error->message()); };
    listener.onAdClicked = [this](const std::optional<KivoAdInfo>& adInfo) { hear("clicked " + describe(adInfo)); };
    listener.onAdImpression = [this](const std::optional<KivoAdInfo>& adInfo) {
      hear("impression " + describe(adInfo));
    };
    return made;
  }

  // A loaded popup whose display listener writes what it hears.
  std::shared_ptr<KivoLightPopupAd> loadedAd() {
    if (!loader) loader = makeLoader();
    loader->loadAd();
    env.runUntilIdle();
    if (loaded.empty()) return nullptr;
    auto ad = loaded.back();
    auto& display = ad->lightPopupAdListener();
    display.onShown() = [this](const std::optional<KivoAdInfo>& adInfo) { hear("shown " + describe(adInfo)); };
    display.onDismiss() = [this](const std::optional<KivoAdInfo>& adInfo) { hear("dismissed " + describe(adInfo)); };
    display.onFailedToShow() = [this](const std::optional<KivoAdInfo>& adInfo, const KivoErrorPtr& error) {
      hear("failed to show " + describe(adInfo) + ": " + error->message());
    };
    heard.clear();
    return ad;
  }

  static const std::shared_ptr<KivoLightPopupViewController>& popup(const KivoLightPopupAd& ad) {
    return KivoLightPopupAdInternal::lightPopupVC(ad);
  }

  static std::string describe(const std::optional<KivoAdInfo>& adInfo) {
    if (!adInfo) return "without ad info";
    return std::string(rawValue(adInfo->adFormat)) + " " + adInfo->adUnitId + (adInfo->latency ? " timed" : "") +
           (KivoAdInfoInternal::adNetwork(*adInfo) ? " by " + *KivoAdInfoInternal::adNetwork(*adInfo) : "");
  }

  void hear(std::string what) {
    if (!platform::isMainThread()) what += " (off the main thread)";
    heard.push_back(std::move(what));
  }

  static platform::ui::Rect frameInWindow(const platform::ui::View& view) {
    return view.convertRect(view.bounds(), nullptr);
  }
  static platform::ui::Point centreInWindow(const platform::ui::View& view) {
    const auto frame = frameInWindow(view);
    return {frame.midX(), frame.midY()};
  }

  std::shared_ptr<platform::ui::Window> window =
      std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 390, 844});
  std::shared_ptr<platform::ui::ViewController> host = std::make_shared<platform::ui::ViewController>();
  std::shared_ptr<KivoLightPopupAdLoader> loader;
  std::vector<std::shared_ptr<KivoLightPopupAd>> loaded;
  std::vector<std::string> heard;
};

}  // namespace kivo::testing
