#include "examples/demo/NativeAds.h"

#include <memory>
#include <string>

#include "Kivo/Formats/LineBanner/KivoAdLineBannerView.h"
#include "Kivo/Formats/Native/KivoAdNativeView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Color.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "examples/demo/AdListening.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/ViewAdSteps.h"

namespace demo {
namespace {

namespace ui = platform::ui;

constexpr const char* kNativeUnitId = "demo-native";
constexpr const char* kLineBannerUnitId = "demo-line-banner";
constexpr double kMargin = 15;

// The host's own views for the ad's assets, as an app lays them out in a card: icon and title
// with the advertiser beside it, the body, the media, and the call to action.
struct CardViews {
  std::shared_ptr<ui::Label> title = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> advertiser = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> body = std::make_shared<ui::Label>();
  std::shared_ptr<ui::ImageView> icon = std::make_shared<ui::ImageView>();
  std::shared_ptr<ui::View> media = std::make_shared<ui::View>();
  std::shared_ptr<ui::Button> callToAction = std::make_shared<ui::Button>();
};

CardViews layOutCard(kivo::KivoAdNativeView& view) {
  CardViews card;
  for (const std::shared_ptr<ui::View>& asset :
       {std::shared_ptr<ui::View>(card.icon), std::shared_ptr<ui::View>(card.title),
        std::shared_ptr<ui::View>(card.advertiser), std::shared_ptr<ui::View>(card.body), card.media,
        std::shared_ptr<ui::View>(card.callToAction)}) {
    asset->setTranslatesAutoresizingMaskIntoConstraints(false);
    view.addSubview(asset);
  }
  view.setBackgroundColor(ui::Color::white());
  view.layer().cornerRadius = 12;
  view.layer().borderWidth = 1;
  view.layer().borderColor = ui::Color::systemGray3();
  card.title->setFont(ui::Font::boldSystemFont(16));
  card.advertiser->setFont(ui::Font::systemFont(12));
  card.advertiser->setTextColor(ui::Color::systemGray());
  card.body->setFont(ui::Font::systemFont(13));
  card.body->setNumberOfLines(2);
  card.callToAction->setBackgroundColor(ui::Color::systemBlue());
  card.callToAction->setTitleColor(ui::Color::white(), ui::ControlState::normal);
  card.callToAction->layer().cornerRadius = 8;
  card.callToAction->setContentEdgeInsets(ui::EdgeInsets{6, 14, 6, 14});
  ui::LayoutConstraint::activate({
      card.icon->leadingAnchor().constraintEqualTo(view.leadingAnchor(), 12),
      card.icon->topAnchor().constraintEqualTo(view.topAnchor(), 12),
      card.icon->widthAnchor().constraintEqualToConstant(44),
      card.icon->heightAnchor().constraintEqualToConstant(44),
      card.title->leadingAnchor().constraintEqualTo(card.icon->trailingAnchor(), 10),
      card.title->trailingAnchor().constraintEqualTo(view.trailingAnchor(), -12),
      card.title->topAnchor().constraintEqualTo(card.icon->topAnchor(), 2),
      card.advertiser->leadingAnchor().constraintEqualTo(card.title->leadingAnchor()),
      card.advertiser->trailingAnchor().constraintEqualTo(card.title->trailingAnchor()),
      card.advertiser->topAnchor().constraintEqualTo(card.title->bottomAnchor(), 4),
      card.body->leadingAnchor().constraintEqualTo(view.leadingAnchor(), 12),
      card.body->trailingAnchor().constraintEqualTo(view.trailingAnchor(), -12),
      card.body->topAnchor().constraintEqualTo(card.icon->bottomAnchor(), 10),
      card.media->leadingAnchor().constraintEqualTo(view.leadingAnchor(), 12),
      card.media->trailingAnchor().constraintEqualTo(view.trailingAnchor(), -12),
      card.media->topAnchor().constraintEqualTo(card.body->bottomAnchor(), 10),
      card.media->heightAnchor().constraintEqualToConstant(150),
      card.callToAction->trailingAnchor().constraintEqualTo(view.trailingAnchor(), -12),
      card.callToAction->bottomAnchor().constraintEqualTo(view.bottomAnchor(), -24),
  });
  return card;
}

// In the root view, `height` tall, `top` below the safe area's top, with the screen's margins: added
// with no size and placed by constraints, as hosts do.
void place(ui::View& view, double top, double height, const FormatStage& stage) {
  auto root = stage.rootController()->view();
  view.setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(view.shared_from_this());
  ui::LayoutConstraint::activate({
      view.leadingAnchor().constraintEqualTo(root->leadingAnchor(), kMargin),
      view.trailingAnchor().constraintEqualTo(root->trailingAnchor(), -kMargin),
      view.topAnchor().constraintEqualTo(root->safeAreaLayoutGuide()->topAnchor(), top),
      view.heightAnchor().constraintEqualToConstant(height),
  });
}

platform::Result<void> runNativeView(DemoHost& host, FormatStage& stage) {
  const std::string name = "Native view";
  output::step(name + ": KivoAdNativeView::make({\"" + kNativeUnitId +
               "\"}, autoLoad), the host's own title, advertiser, body, icon, media and call-to-action views laid");
  output::step(
      "out in it as a card and bindViews(...), its listener set, registerPlugin(demo plugin), placed in the window");
  std::shared_ptr<kivo::KivoAdNativeView> view;
  CardViews card;
  auto shown = ViewAdSteps::placeAndShow(host, stage, name, [&] {
    view = kivo::KivoAdNativeView::make(kivo::KivoAdUnit{kNativeUnitId, std::nullopt}, true);
    card = layOutCard(*view);
    view->bindViews(card.title, card.advertiser, card.body, card.icon, card.media, card.callToAction);
    listen(view->listener(), stage.log());
    view->registerPlugin(stage.plugin());
    place(*view, 40, 330, stage);
  });
  if (!shown) return shown;
  if (auto written = stage.writePicture(*view, "native"); !written) return written.error();
  if (auto tapped = ViewAdSteps::tap(host, stage, *card.callToAction, name); !tapped) return tapped;
  ViewAdSteps::remove(*view, name);
  return {};
}

platform::Result<void> runLineBanner(DemoHost& host, FormatStage& stage) {
  const std::string name = "Line banner";
  output::step(name + ": KivoAdLineBannerView::make({\"" + kLineBannerUnitId +
               "\"}, autoLoad), its listener set, registerPlugin(demo plugin), placed in the window, 48 points high");
  std::shared_ptr<kivo::KivoAdLineBannerView> view;
  auto shown = ViewAdSteps::placeAndShow(host, stage, name, [&] {
    view = kivo::KivoAdLineBannerView::make(kivo::KivoAdUnit{kLineBannerUnitId, std::nullopt}, true);
    listen(view->listener(), stage.log());
    view->registerPlugin(stage.plugin());
    place(*view, 40, 48, stage);
  });
  if (!shown) return shown;
  if (auto written = stage.writePicture(*view, "line-banner"); !written) return written.error();
  if (auto tapped = ViewAdSteps::tap(host, stage, *view, name); !tapped) return tapped;
  ViewAdSteps::remove(*view, name);
  return {};
}

}  // namespace

platform::Result<void> NativeAds::run(DemoHost& host, FormatStage& stage) {
  if (auto ran = runNativeView(host, stage); !ran) return ran;
  return runLineBanner(host, stage);
}

}  // namespace demo
