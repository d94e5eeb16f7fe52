#pragma once

#include <memory>
#include <string>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoDisplayListener.h"
#include "Kivo/Values/KivoRewardedListener.h"
#include "Platform/UI/Views/ViewController.h"

namespace kivo {

// What a loaded full-screen ad needs of its presenter. Main thread, except while the loader's
// factory makes the ad.
class AdPresentable {
 public:
  virtual ~AdPresentable() = default;

  // Shown, failed to show and dismissed go here.
  virtual std::shared_ptr<KivoDisplayListener> displayListener() const = 0;
  virtual void setDisplayListener(std::shared_ptr<KivoDisplayListener> listener) = 0;
  // The earned reward goes here.
  virtual std::shared_ptr<KivoRewardedListener> rewardedAdListener() const = 0;
  virtual void setRewardedAdListener(std::shared_ptr<KivoRewardedListener> listener) = 0;

  // Computed afresh from the ad's response on each read.
  virtual KivoAdInfo adInfo() const = 0;
  // Accepted and ignored.
  virtual void setPlacement(const std::string& placement) = 0;
  virtual void setCustomData(const std::string& customData) = 0;
  virtual bool isReady(const std::shared_ptr<platform::ui::ViewController>& viewController) = 0;
  virtual void show(const std::shared_ptr<platform::ui::ViewController>& viewController) = 0;
};

}  // namespace kivo
