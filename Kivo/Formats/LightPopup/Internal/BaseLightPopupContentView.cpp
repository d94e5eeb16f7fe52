/*
 * Builds the light popup's card, colours it and binds its views to the native ad's assets. The
 * constructor makes most of the views but places none; setUp() starts the unit, then has
 * setupLayout() make the visible call-to-action bar, add and constrain everything and bind the
 * asset views. applyConfiguration() recolours the result and touches the bar, so it may run only
 * after setUp().
 */
#include "Kivo/Formats/LightPopup/Internal/BaseLightPopupContentView.h"

#include <utility>

#include "Kivo/Formats/LightPopup/Internal/ColorFromHex.h"
#include "Kivo/Formats/Shared/Internal/ConstrainedViews.h"
#include "Platform/UI/Controls/ControlState.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Graphics/TextAlignment.h"
#include "Platform/UI/Views/LayoutConstraint.h"

namespace kivo {

namespace ui = platform::ui;

namespace {

// Shared by title and body: at most two lines each, with vertical hugging at 750 so that a label
// resists growing taller than its text.
std::shared_ptr<ui::Label> makeTextLabel(const ui::Font& font) {
  auto label = makeConstrainedView<ui::Label>();
  label->setClipsToBounds(true);
  label->setFont(font);
  label->setNumberOfLines(2);
  label->setContentHuggingPriority(750, ui::LayoutAxis::vertical);
  return label;
}

}  // namespace

BaseLightPopupContentView::BaseLightPopupContentView(KivoAdUnit unit, bool autoLoad,
                                                     std::shared_ptr<KivoServiceProtocol> kivoService)
    : KivoAdNativeView(std::move(unit), autoLoad, std::move(kivoService)),
      configuration_(std::make_shared<KivoLightPopupConfiguration>()),
      containerView_(makeConstrainedView<ui::View>()),
      adMarkLabel_(makeConstrainedView<ui::Label>()),
      mediaContentView_(makeConstrainedView<ui::View>()),
      iconImageView_(makeConstrainedView<ui::ImageView>()),
      titleLabel_(makeTextLabel(ui::Font::boldSystemFont(18))),
      bodyLabel_(makeTextLabel(ui::Font::systemFont(14))),
      callToActionButton_(makeConstrainedView<ui::Button>()) {
  // The container only draws the frame. The content is added beside it rather than inside it, so
  // switching off its touches does not switch off theirs.
  containerView_->setUserInteractionEnabled(false);
  containerView_->layer().borderColor = colorFromHex("#3E434F");
  containerView_->layer().borderWidth = 1;
  containerView_->layer().cornerRadius = 16;
  containerView_->setClipsToBounds(true);
  adMarkLabel_->setText("AD");
  adMarkLabel_->setTextAlignment(ui::TextAlignment::center);
  adMarkLabel_->setFont(ui::Font::boldSystemFont(14));
  mediaContentView_->setClipsToBounds(true);
  iconImageView_->layer().cornerRadius = 4;
  iconImageView_->setClipsToBounds(true);
  bodyLabel_->setTextColor(ui::Color::white());
  callToActionButton_->setClipsToBounds(true);
  callToActionButton_->titleLabel()->setFont(ui::Font::boldSystemFont(17));
  // Fully transparent, because fakeCTALabel_ draws the bar that users see.
  callToActionButton_->setAlpha(0);
}

// Kept out of the constructor because setupLayout() is virtual: called from there, it would not
// reach a derived class's override.
void BaseLightPopupContentView::setUp() {
  startUnitSetUp();
  setupLayout();
}

void BaseLightPopupContentView::setConfiguration(std::shared_ptr<KivoLightPopupConfiguration> configuration) {
  // Only stored; the card keeps its look until applyConfiguration() runs. Null is ignored, so
  // configuration_ always points to an object.
  if (configuration) configuration_ = std::move(configuration);
}

void BaseLightPopupContentView::setupLayout() {
  // Null until this point, which is why nothing may style or fill the bar before setUp().
  fakeCTALabel_ = makeConstrainedView<ui::Label>();
  fakeCTALabel_->setTextColor(configuration_->ctaButtonTextColor);
  fakeCTALabel_->setFont(ui::Font::boldSystemFont(17));
  fakeCTALabel_->setContentCompressionResistancePriority(750, ui::LayoutAxis::horizontal);
  fakeCTALabel_->setBackgroundColor(configuration_->ctaButtonBackgroundColor);
  fakeCTALabel_->layer().cornerRadius = 12;
  fakeCTALabel_->setTextAlignment(ui::TextAlignment::center);
  fakeCTALabel_->setAdjustsFontSizeToFitWidth(true);
  // With font fitting on, a long text may shrink to half its size, from 17 to 8.5 points, before
  // it is cut off.
  fakeCTALabel_->setMinimumScaleFactor(0.5);
  fakeCTALabel_->setClipsToBounds(true);

  const auto& container = containerView_;
  const auto& media = mediaContentView_;
  const auto& icon = iconImageView_;
  const auto& title = titleLabel_;
  const auto& body = bodyLabel_;
  const auto& cta = fakeCTALabel_;

  addSubview(container);
  // No height or top and bottom edges are set here: the container is centred and gets its height
  // from the chain of content constraints below.
  ui::LayoutConstraint::activate({
      container->centerYAnchor().constraintEqualTo(centerYAnchor()),
      container->leftAnchor().constraintEqualTo(leftAnchor(), 20),
      container->rightAnchor().constraintEqualTo(rightAnchor(), -20),
  });
  // Later siblings are drawn over earlier ones, so the mark comes last to lie on top of the media,
  // and all of them lie over the container.
  for (const std::shared_ptr<ui::View>& view :
       {media, std::shared_ptr<ui::View>(icon), std::shared_ptr<ui::View>(title), std::shared_ptr<ui::View>(body),
        std::shared_ptr<ui::View>(cta), std::shared_ptr<ui::View>(adMarkLabel_)}) {
    addSubview(view);
  }
  ui::LayoutConstraint::activate({
      adMarkLabel_->topAnchor().constraintEqualTo(media->topAnchor()),
      adMarkLabel_->leftAnchor().constraintEqualTo(media->leftAnchor()),
      adMarkLabel_->widthAnchor().constraintEqualToConstant(36),
      adMarkLabel_->heightAnchor().constraintEqualToConstant(24),
  });
  // The invisible call-to-action button covers the whole card view, and so the whole screen under
  // the close button: a tap on the backdrop is a click of the ad too.
  addSubview(callToActionButton_);
  ui::LayoutConstraint::activate({
      callToActionButton_->topAnchor().constraintEqualTo(topAnchor()),
      callToActionButton_->leftAnchor().constraintEqualTo(leftAnchor()),
      callToActionButton_->rightAnchor().constraintEqualTo(rightAnchor()),
      callToActionButton_->bottomAnchor().constraintEqualTo(bottomAnchor()),
  });
  // The chain from the container's top to its bottom sets the card's height. On a view 390 wide
  // the card is 350 wide and the media 310 by 310; with title and body at their minimum of 20 the
  // height is 20 + 310 + 20 + 20 + 12 + 20 + 24 + 52 + 20 = 498. Dropping a vertical link would
  // leave the height undetermined.
  ui::LayoutConstraint::activate({
      media->topAnchor().constraintEqualTo(container->topAnchor(), 20),
      media->leftAnchor().constraintEqualTo(container->leftAnchor(), 20),
      media->rightAnchor().constraintEqualTo(container->rightAnchor(), -20),
      media->heightAnchor().constraintEqualTo(media->widthAnchor(), 1, 0),
      icon->topAnchor().constraintEqualTo(media->bottomAnchor(), 20),
      icon->leftAnchor().constraintEqualTo(container->leftAnchor(), 20),
      icon->widthAnchor().constraintEqualToConstant(40),
      icon->heightAnchor().constraintEqualToConstant(40),
      title->leftAnchor().constraintEqualTo(icon->rightAnchor(), 12),
      title->topAnchor().constraintEqualTo(icon->topAnchor()),
      title->rightAnchor().constraintEqualTo(container->rightAnchor(), -20),
      title->heightAnchor().constraintGreaterThanOrEqualToConstant(20),
      body->topAnchor().constraintEqualTo(title->bottomAnchor(), 12),
      body->leftAnchor().constraintEqualTo(title->leftAnchor()),
      body->rightAnchor().constraintEqualTo(title->rightAnchor()),
      body->heightAnchor().constraintGreaterThanOrEqualToConstant(20),
      cta->topAnchor().constraintEqualTo(body->bottomAnchor(), 24),
      cta->leftAnchor().constraintEqualTo(container->leftAnchor(), 20),
      cta->rightAnchor().constraintEqualTo(container->rightAnchor(), -20),
      cta->heightAnchor().constraintEqualToConstant(52),
      cta->bottomAnchor().constraintEqualTo(container->bottomAnchor(), -20),
  });
  // The transparent button is bound, not the visible bar, so a derived class has to put the
  // call-to-action text into the bar itself. The null slot has no view in this card.
  bindViews(title, nullptr, body, icon, media, callToActionButton_);
}

// Reads the configuration object anew on each call, so colours changed on it in place show only
// after another call. It also overrides the colours given to the body and the bar while they were
// built.
void BaseLightPopupContentView::applyConfiguration() {
  setBackgroundColor(configuration_->backgroundColor);
  containerView_->setBackgroundColor(configuration_->cardViewBackgroundColor);
  adMarkLabel_->setTextColor(configuration_->adMarkLabelTextColor);
  adMarkLabel_->setBackgroundColor(configuration_->adMarkLabelBackgroundColor);
  titleLabel_->setTextColor(configuration_->titleTextColor);
  bodyLabel_->setTextColor(configuration_->bodyTextColor);
  fakeCTALabel_->setTextColor(configuration_->ctaButtonTextColor);
  fakeCTALabel_->setBackgroundColor(configuration_->ctaButtonBackgroundColor);
}

}  // namespace kivo
