#pragma once

#include <memory>

#include "Kivo/Formats/FullScreen/HasAdListener.h"
#include "Kivo/Values/KivoAdInfo.h"

namespace platform::ui {
class ViewController;
}

namespace kivo {

class AdPresentable;
struct CommonFullScreenAdInternal;

// What every loaded full-screen ad (interstitial, rewarded, app open) offers. Only the SDK makes
// one; the loader that made it keeps it until a later load succeeds, and the host may keep it too.
// Main thread.
template <class Self>
class CommonFullScreenAd : public HasAdListener<Self> {
 public:
  using typename HasAdListener<Self>::Listener;

  ~CommonFullScreenAd() override;
  CommonFullScreenAd(const CommonFullScreenAd&) = delete;
  CommonFullScreenAd& operator=(const CommonFullScreenAd&) = delete;

  // Format, unit ID and the response's latency, read afresh each time.
  KivoAdInfo adInfo() const override;
  // Clicks and impressions; the loader routes them to its own listener.
  Listener& listener() const override { return *listener_; }
  // Whether the ad can go on screen now.
  bool isReady() const;

 protected:
  CommonFullScreenAd(std::shared_ptr<AdPresentable> presenter, std::shared_ptr<Listener> listener);

  // Presents the ad over `viewController` (none: over the key window's topmost) inside the show
  // crash checkpoint, which covers the start of the presentation only.
  void showAd(const std::shared_ptr<platform::ui::ViewController>& viewController) const;
  AdPresentable& adPresenter() const { return *adPresenter_; }

 private:
  friend struct CommonFullScreenAdInternal;

  const std::shared_ptr<AdPresentable> adPresenter_;
  const std::shared_ptr<Listener> listener_;
};

}  // namespace kivo
