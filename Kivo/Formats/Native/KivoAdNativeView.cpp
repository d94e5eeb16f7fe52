#include "Kivo/Formats/Native/KivoAdNativeView.h"

#include <any>
#include <optional>
#include <string>
#include <utility>

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"
#include "Kivo/Formats/Native/Internal/NativeLoaderFactory.h"
#include "Kivo/Formats/Native/Internal/WrappingView.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/AdServing/Native/MediaContent.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/UI/Controls/ControlState.h"

namespace kivo {

namespace adserving = platform::adserving;
namespace ui = platform::ui;

namespace {

// Binding and rendering run inside the native-ad crash marker, so a crash in either is reported
// at the next start.
template <class Step>
void withNativeAdCheckpoint(AdMetaData metadata, Step&& step) {
  CrashMarkerStore::recordCheckpoint(CrashMarkerCheckpoint::nativeAd,
                                     CheckpointMetadata{CheckpointMetadata::NativeAd{std::move(metadata)}});
  std::forward<Step>(step)();
  CrashMarkerStore::removeFlagFile(CrashMarkerCheckpoint::nativeAd);
}

template <class T>
std::shared_ptr<T> anyAs(const std::any& value) {
  const auto* held = std::any_cast<std::shared_ptr<T>>(&value);
  return held ? *held : nullptr;
}

// A label's text and a view's hidden state for an asset that may be absent.
void showText(const std::shared_ptr<ui::View>& view, const std::optional<std::string>& text) {
  const auto label = std::dynamic_pointer_cast<ui::Label>(view);
  if (!label) return;
  label->setText(text.value_or(""));
  label->setHidden(!text);
}

}  // namespace

std::shared_ptr<KivoAdNativeView> KivoAdNativeView::make(KivoAdUnit unit, bool autoLoad) {
  std::shared_ptr<KivoAdNativeView> view(new KivoAdNativeView(std::move(unit), autoLoad));
  view->startUnitSetUp();
  return view;
}

KivoAdNativeView::KivoAdNativeView(KivoAdUnit unit, bool autoLoad)
    : KivoAdNativeView(std::move(unit), autoLoad, KivoAdsInternal::core(KivoAds::shared())) {}

KivoAdNativeView::KivoAdNativeView(KivoAdUnit unit, bool autoLoad, std::shared_ptr<KivoServiceProtocol> kivoService)
    : KivoAdNativeView(std::move(unit), autoLoad, std::make_shared<adserving::NativeAdView>(), std::move(kivoService)) {
}

KivoAdNativeView::KivoAdNativeView(KivoAdUnit unit, bool autoLoad,
                                   std::shared_ptr<adserving::NativeAdView> gadNativeAdView,
                                   std::shared_ptr<KivoServiceProtocol> kivoService)
    : CommonAdNativeView(std::move(unit), autoLoad, nativeLoaderFactory(), gadNativeAdView, std::move(kivoService)),
      gadNativeAdView_(std::move(gadNativeAdView)) {}

void KivoAdNativeView::bindViews(std::shared_ptr<ui::Label> titleLabel, std::shared_ptr<ui::Label> advertiserLabel,
                                 std::shared_ptr<ui::Label> bodyLabel, std::shared_ptr<ui::ImageView> iconImageView,
                                 std::shared_ptr<ui::View> mediaContentView,
                                 std::shared_ptr<ui::Button> callToActionButton) {
  withNativeAdCheckpoint(AdMetaData{.phase = "bindViews", .adUnitId = std::nullopt, .adNetwork = std::nullopt}, [&] {
    CommonAdNativeView::bindViews(titleLabel, advertiserLabel, bodyLabel, iconImageView, mediaContentView,
                                  callToActionButton);
    gadNativeAdView_->setHeadlineView(titleLabel);
    gadNativeAdView_->setAdvertiserView(advertiserLabel);
    gadNativeAdView_->setBodyView(bodyLabel);
    gadNativeAdView_->setIconView(iconImageView);
    gadNativeAdView_->setMediaView(mediaContentView ? WrappingView(mediaContentView).mediaView() : nullptr);
    gadNativeAdView_->setCallToActionView(callToActionButton);
  });
}

void KivoAdNativeView::clearNativeAd() {
  if (const auto& nativeAd = gadNativeAdView_->nativeAd()) {
    nativeAd->unregisterAdView();
    nativeAd->setDelegate({});
    nativeAd->setPaidEventHandler({});
  }
  gadNativeAdView_->setNativeAd(nullptr);
  if (const auto mediaView = gadNativeAdView_->mediaView()) mediaView->setMediaContent(nullptr);
}

void KivoAdNativeView::renderAd(const KivoAdNative& ad, const std::shared_ptr<AdNativeLoadable>&) {
  const auto& fields = KivoAdNativeInternal::fields(ad);
  const auto mediaView = gadNativeAdView_->mediaView();
  gadNativeAdView_->setNativeAd(nullptr);
  if (mediaView) mediaView->setMediaContent(nullptr);
  withNativeAdCheckpoint(AdMetaData{.phase = "renderAd", .adUnitId = fields.unitId, .adNetwork = fields.network}, [&] {
    layoutIfNeeded();
    if (const auto headline = gadNativeAdView_->headlineView()) {
      if (const auto label = std::dynamic_pointer_cast<ui::Label>(headline)) label->setText(fields.title.value_or(""));
      headline->setHidden(!fields.title);
    }
    if (mediaView) {
      mediaView->setUserInteractionEnabled(false);
      mediaView->setMediaContent(anyAs<const adserving::MediaContent>(fields.mediaContent));
      mediaView->setHidden(false);
    }
    showText(gadNativeAdView_->bodyView(), fields.body);
    const auto callToAction = gadNativeAdView_->callToActionView();
    if (const auto button = std::dynamic_pointer_cast<ui::Button>(callToAction)) {
      button->setTitle(fields.callToAction, ui::ControlState::normal);
      button->setHidden(!fields.callToAction);
    }
    if (const auto icon = std::dynamic_pointer_cast<ui::ImageView>(gadNativeAdView_->iconView())) {
      icon->setImage(fields.icon);
      icon->setHidden(!fields.icon);
    }
    showText(gadNativeAdView_->advertiserView(), fields.advertiser);
    // The native ad view takes the taps on registered asset views.
    if (callToAction) callToAction->setUserInteractionEnabled(false);
    gadNativeAdView_->setNativeAd(anyAs<adserving::NativeAd>(fields.origin));
  });
}

}  // namespace kivo
