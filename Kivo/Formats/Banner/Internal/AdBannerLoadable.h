#pragma once

#include <memory>

#include "Kivo/Formats/Banner/KivoAdBannerSize.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/ViewController.h"

namespace kivo {

// What the banner view needs of its loader. Main thread only.
class AdBannerLoadable {
 public:
  virtual ~AdBannerLoadable() = default;

  virtual const KivoAdUnitItem& unit() const = 0;
  // The view sets every closure.
  virtual KivoAdListener<void>& listener() = 0;
  // Held weakly; the ad presents its page from it.
  virtual std::shared_ptr<platform::ui::ViewController> rootViewController() const = 0;
  virtual void setRootViewController(std::weak_ptr<platform::ui::ViewController> controller) = 0;
  // Makes a new ad-serving banner view of the size (the earlier one is let go) and, with
  // `autoLoad`, starts its first load at once. Null when there is none to show.
  virtual std::shared_ptr<platform::ui::View> configureBanner(KivoAdBannerSize bannerSize, bool autoLoad) = 0;
  virtual void loadAd() = 0;
};

}  // namespace kivo
