#include "Kivo/Formats/Banner/CommonAdBannerView.h"

#include <utility>

#include "Kivo/Formats/Banner/Internal/AdBannerLoadable.h"
#include "Kivo/Formats/Shared/Internal/AdViewDriver.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/UI/Views/LayoutConstraint.h"

namespace kivo {

namespace {
// The banner view also closes the unit's load tracking on each result, and its impression marker
// names no ad.
constexpr AdViewFamily kBannerFamily{
    .adType = AdType::banner, .completesAdLoadOnResults = true, .impressionMarkerHasAdInfo = false};
}  // namespace

CommonAdBannerView::CommonAdBannerView(KivoAdUnit unit, KivoAdBannerSize bannerSize,
                                       std::shared_ptr<KivoServiceProtocol> kivoService, bool autoLoad,
                                       BannerLoaderFactory loaderFactory)
    : bannerSize_(bannerSize),
      driver_(std::make_shared<Driver>(kBannerFamily, std::move(unit), autoLoad, std::move(kivoService),
                                       std::move(loaderFactory))) {}

CommonAdBannerView::~CommonAdBannerView() = default;

void CommonAdBannerView::startUnitSetUp() {
  driver_->start(weak_from_this(),
                 Driver::Steps{
                     .configureLoader =
                         [this](const std::shared_ptr<AdBannerLoadable>& loader) { return configureLoader(loader); },
                     .startLoad =
                         [this](const std::shared_ptr<AdBannerLoadable>& loader, Driver::LoadTrigger trigger) {
                           if (trigger == Driver::LoadTrigger::stateMachine) driver_->trackLoadStart();
                           loader->loadAd();
                         },
                 });
}

KivoAdListener<KivoAdUnit>& CommonAdBannerView::listener() const { return driver_->listener(); }

std::shared_ptr<platform::ui::ViewController> CommonAdBannerView::rootViewController() const {
  return rootViewController_.lock();
}

void CommonAdBannerView::setRootViewController(const std::shared_ptr<platform::ui::ViewController>& controller) {
  rootViewController_ = controller;
  if (const auto& loader = driver_->loader()) loader->setRootViewController(controller);
}

void CommonAdBannerView::loadAd() { driver_->loadAd(); }

void CommonAdBannerView::registerPlugin(std::shared_ptr<KivoPlugin> plugin) {
  driver_->registerPlugin(std::move(plugin));
}

void CommonAdBannerView::visibilityMayHaveChanged() { driver_->evaluateVisibility(); }

platform::ui::Size CommonAdBannerView::intrinsicContentSize() const {
  // From the start, not only once the ad is laid out: a view of no size is never seen, and an
  // unseen view would not set its unit up again after a failed set-up.
  return {width(bannerSize_), height(bannerSize_)};
}

bool CommonAdBannerView::configureLoader(const std::shared_ptr<AdBannerLoadable>& loader) {
  loader->setRootViewController(rootViewController_);
  // With autoLoad the loader's first load starts in here.
  const auto bannerView = loader->configureBanner(bannerSize_, driver_->autoLoad());
  if (!bannerView) {
    if (const auto onAdLoadFail = listener().onAdLoadFail) {
      onAdLoadFail(KivoError::make(KivoError::Code::adLoadFailed, "Ad initialization failed"));
    }
    return false;
  }
  driver_->adoptLoader(loader, platform::Duration(loader->unit().refreshInterval));
  layoutBannerSubview(bannerView);
  driver_->wireLoaderListener(loader->listener(), true);
  return driver_->autoLoad();
}

void CommonAdBannerView::layoutBannerSubview(const std::shared_ptr<platform::ui::View>& bannerView) {
  if (bannerView->superview().get() == this) return;
  setTranslatesAutoresizingMaskIntoConstraints(false);
  bannerView->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(bannerView);
  // Centred at its size: the view may be larger than the ad, never smaller; without a size from
  // the host it takes the ad's (its intrinsic size).
  platform::ui::LayoutConstraint::activate({
      bannerView->centerXAnchor().constraintEqualTo(centerXAnchor()),
      bannerView->centerYAnchor().constraintEqualTo(centerYAnchor()),
      bannerView->widthAnchor().constraintEqualToConstant(width(bannerSize_)),
      bannerView->heightAnchor().constraintEqualToConstant(height(bannerSize_)),
      bannerView->topAnchor().constraintGreaterThanOrEqualTo(topAnchor()),
      bannerView->bottomAnchor().constraintLessThanOrEqualTo(bottomAnchor()),
      bannerView->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor()),
      bannerView->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor()),
  });
}

}  // namespace kivo
