#pragma once

#include <memory>

#include "Kivo/Formats/FullScreen/CommonFullScreenAd.h"
#include "Kivo/Values/KivoAppOpenListener.h"

namespace kivo {

// A loaded app-open ad, from KivoAppOpenAdLoader. Main thread.
class KivoAppOpenAd final : public CommonFullScreenAd<KivoAppOpenAd> {
 public:
  // Shown, failed to show and dismissed.
  const std::shared_ptr<KivoAppOpenListener>& appOpenAdListener() const { return appOpenAdListener_; }
  // Another app-open ad's listener: this ad's callbacks go to it from now on. Null is ignored.
  void setAppOpenAdListener(std::shared_ptr<KivoAppOpenListener> listener);

  // Over the key window's topmost controller. An ad that cannot go on screen is reported through
  // onFailedToShow.
  void show();

 private:
  friend struct CommonFullScreenAdInternal;
  KivoAppOpenAd(std::shared_ptr<AdPresentable> presenter, std::shared_ptr<Listener> listener);

  std::shared_ptr<KivoAppOpenListener> appOpenAdListener_;
};

}  // namespace kivo
