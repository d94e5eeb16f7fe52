#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/Native/Internal/KivoAdNativeViewInternal.h"
#include "Kivo/Formats/Native/KivoAdNativeView.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/AdServing/Native/NativeAdView.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Color.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Kivo/Formats/Native/NativeTestSupport.h"

namespace kivo::testing {

// The views a host lays out inside a native view for the ad's assets.
struct HostAssetViews {
  std::shared_ptr<platform::ui::Label> title = std::make_shared<platform::ui::Label>();
  std::shared_ptr<platform::ui::Label> advertiser = std::make_shared<platform::ui::Label>();
  std::shared_ptr<platform::ui::Label> body = std::make_shared<platform::ui::Label>();
  std::shared_ptr<platform::ui::ImageView> icon = std::make_shared<platform::ui::ImageView>();
  std::shared_ptr<platform::ui::View> media = std::make_shared<platform::ui::View>();
  std::shared_ptr<platform::ui::Button> callToAction = std::make_shared<platform::ui::Button>();
};

// A native view of the test unit in a phone-sized window, what its listener hears, and a host's
// asset views laid out in it as a card: icon and title with the advertiser beside it, the body,
// the media, and the call to action at the bottom right, clear of the AdChoices icon.
class NativeViewTest : public NativeTest {
 protected:
  std::shared_ptr<KivoAdNativeView> makeView(bool autoLoad = true) {
    auto view = KivoAdNativeViewInternal::make(KivoAdUnit{kNativeUnitId, std::nullopt}, autoLoad, service);
    view->setFrame(platform::ui::Rect{15, 80, 360, 330});
    auto& listener = view->listener();
    listener.onAdLoadSuccess = [this](const KivoAdUnit& unit, const std::optional<KivoAdInfo>& adInfo) {
      hear("loaded " + unit.unitId + " in " + std::to_string(static_cast<int>(adInfo->latency.value_or(-1))) + " ms");
    };
    listener.onAdLoadFail = [this](const KivoErrorPtr& error) { hear("failed: " + error->message()); };
    listener.onAdClicked = [this](const std::optional<KivoAdInfo>&) { hear("clicked"); };
    listener.onAdImpression = [this](const std::optional<KivoAdInfo>&) { hear("impression"); };
    return view;
  }

  void hear(std::string what) {
    if (!platform::isMainThread()) what += " (off the main thread)";
    heard.push_back(std::move(what));
  }

  static HostAssetViews layOutCard(const std::shared_ptr<KivoAdNativeView>& view, HostAssetViews assets = {}) {
    namespace ui = platform::ui;
    const std::shared_ptr<ui::View> all[] = {assets.icon, assets.title, assets.advertiser,
                                             assets.body, assets.media, assets.callToAction};
    for (const auto& asset : all) {
      asset->setTranslatesAutoresizingMaskIntoConstraints(false);
      view->addSubview(asset);
    }
    assets.title->setFont(ui::Font::boldSystemFont(16));
    assets.advertiser->setFont(ui::Font::systemFont(12));
    assets.advertiser->setTextColor(ui::Color::systemGray());
    assets.body->setFont(ui::Font::systemFont(13));
    assets.body->setNumberOfLines(2);
    assets.callToAction->setBackgroundColor(ui::Color::systemBlue());
    assets.callToAction->setTitleColor(ui::Color::white(), ui::ControlState::normal);
    assets.callToAction->layer().cornerRadius = 8;
    assets.callToAction->setContentEdgeInsets(ui::EdgeInsets{6, 14, 6, 14});
    ui::LayoutConstraint::activate({
        assets.icon->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 12),
        assets.icon->topAnchor().constraintEqualTo(view->topAnchor(), 12),
        assets.icon->widthAnchor().constraintEqualToConstant(44),
        assets.icon->heightAnchor().constraintEqualToConstant(44),
        assets.title->leadingAnchor().constraintEqualTo(assets.icon->trailingAnchor(), 10),
        assets.title->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -12),
        assets.title->topAnchor().constraintEqualTo(assets.icon->topAnchor(), 2),
        assets.advertiser->leadingAnchor().constraintEqualTo(assets.title->leadingAnchor()),
        assets.advertiser->trailingAnchor().constraintEqualTo(assets.title->trailingAnchor()),
        assets.advertiser->topAnchor().constraintEqualTo(assets.title->bottomAnchor(), 4),
        assets.body->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 12),
        assets.body->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -12),
        assets.body->topAnchor().constraintEqualTo(assets.icon->bottomAnchor(), 10),
        assets.media->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 12),
        assets.media->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -12),
        assets.media->topAnchor().constraintEqualTo(assets.body->bottomAnchor(), 10),
        assets.media->heightAnchor().constraintEqualToConstant(150),
        assets.callToAction->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -12),
        assets.callToAction->bottomAnchor().constraintEqualTo(view->bottomAnchor(), -24),
    });
    return assets;
  }

  static void bind(KivoAdNativeView& view, const HostAssetViews& assets) {
    view.bindViews(assets.title, assets.advertiser, assets.body, assets.icon, assets.media, assets.callToAction);
  }

  static const std::shared_ptr<platform::adserving::NativeAdView>& gadView(const KivoAdNativeView& view) {
    return KivoAdNativeViewInternal::gadNativeAdView(view);
  }

  // Shown in the window, bound, with its first ad loaded and rendered.
  std::pair<std::shared_ptr<KivoAdNativeView>, HostAssetViews> loadedView() {
    auto view = makeView();
    const auto assets = layOutCard(view);
    bind(*view, assets);
    window->addSubview(view);
    env.runUntilIdle();
    return {view, assets};
  }

  std::shared_ptr<platform::ui::Window> window =
      std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 390, 844});
  std::vector<std::string> heard;
};

}  // namespace kivo::testing
