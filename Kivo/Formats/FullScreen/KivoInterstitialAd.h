#pragma once

#include <memory>

#include "Kivo/Formats/FullScreen/CommonFullScreenAd.h"
#include "Kivo/Values/KivoInterstitialListener.h"

namespace kivo {

// A loaded interstitial, from KivoInterstitialAdLoader. Main thread.
class KivoInterstitialAd final : public CommonFullScreenAd<KivoInterstitialAd> {
 public:
  // Shown, failed to show and dismissed.
  const std::shared_ptr<KivoInterstitialListener>& interstitialListener() const { return interstitialListener_; }

  // Over `viewController`, or over the key window's topmost controller without one. An ad that
  // cannot go on screen is reported through onFailedToShow.
  void show(const std::shared_ptr<platform::ui::ViewController>& viewController);

 private:
  friend struct CommonFullScreenAdInternal;
  KivoInterstitialAd(std::shared_ptr<AdPresentable> presenter, std::shared_ptr<Listener> listener);

  const std::shared_ptr<KivoInterstitialListener> interstitialListener_;
};

}  // namespace kivo
