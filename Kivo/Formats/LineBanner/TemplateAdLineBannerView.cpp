#include "Kivo/Formats/LineBanner/TemplateAdLineBannerView.h"

#include <utility>

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Formats/LineBanner/Internal/PaddingLabel.h"
#include "Kivo/Formats/Shared/Internal/ConstrainedViews.h"
#include "Platform/UI/Controls/ControlState.h"
#include "Platform/UI/Graphics/Font.h"
#include "Platform/UI/Graphics/TextAlignment.h"
#include "Platform/UI/Views/LayoutConstraint.h"

namespace kivo {

namespace ui = platform::ui;

TemplateAdLineBannerView::TemplateAdLineBannerView(KivoAdUnit unit, bool autoLoad)
    : TemplateAdLineBannerView(std::move(unit), autoLoad, KivoAdsInternal::core(KivoAds::shared())) {}

TemplateAdLineBannerView::TemplateAdLineBannerView(KivoAdUnit unit, bool autoLoad,
                                                   std::shared_ptr<KivoServiceProtocol> kivoService)
    : KivoAdNativeView(std::move(unit), autoLoad, std::move(kivoService)),
      configuration_(std::make_shared<KivoLineNativeAdConfiguration>()),
      adMarkButton_(makeConstrainedView<ui::Button>()),
      titleLabel_(makeConstrainedView<ui::Label>()),
      callToActionButton_(makeConstrainedView<ui::Button>()),
      dividerView_(makeConstrainedView<ui::View>()),
      fakeCTALabel_(makeConstrainedView<PaddingLabel>()),
      textStackView_(makeConstrainedView<ui::StackView>()) {
  callToActionButton_->setClipsToBounds(true);
  callToActionButton_->setAlpha(0);
  dividerView_->setBackgroundColor(ui::Color::systemGray().withAlphaComponent(0.8));
  textStackView_->setUserInteractionEnabled(false);
  textStackView_->setAxis(ui::LayoutAxis::horizontal);
  textStackView_->setAlignment(ui::StackAlignment::center);
  textStackView_->setDistribution(ui::StackDistribution::fillProportionally);
  textStackView_->setSpacing(4);

  adMarkButton_->setUserInteractionEnabled(false);
  adMarkButton_->setContentHuggingPriority(750, ui::LayoutAxis::horizontal);
  adMarkButton_->setTitle("AD", ui::ControlState::normal);
  adMarkButton_->titleLabel()->setFont(ui::Font::systemFont(10));
  adMarkButton_->setContentEdgeInsets(ui::EdgeInsets{3, 5, 3, 5});
  adMarkButton_->layer().cornerRadius = 10;
  adMarkButton_->layer().masksToBounds = true;

  titleLabel_->setUserInteractionEnabled(false);
  titleLabel_->setClipsToBounds(true);
  titleLabel_->setFont(ui::Font::systemFont(12));
  titleLabel_->setNumberOfLines(1);

  fakeCTALabel_->setUserInteractionEnabled(false);
  fakeCTALabel_->setFont(ui::Font::systemFont(12, ui::FontWeight::semibold));
  fakeCTALabel_->setContentCompressionResistancePriority(750, ui::LayoutAxis::horizontal);
  fakeCTALabel_->layer().cornerRadius = 8;
  fakeCTALabel_->setTextAlignment(ui::TextAlignment::center);
  fakeCTALabel_->setAdjustsFontSizeToFitWidth(true);
  fakeCTALabel_->setMinimumScaleFactor(0.3);
  fakeCTALabel_->setClipsToBounds(true);
  // The parts take their colours now; the view's own background waits for an assigned
  // configuration.
  styleParts();
}

TemplateAdLineBannerView::~TemplateAdLineBannerView() = default;

std::shared_ptr<ui::Label> TemplateAdLineBannerView::fakeCTALabel() const { return fakeCTALabel_; }

void TemplateAdLineBannerView::setUp() {
  startUnitSetUp();
  setupLayout();
  bindViews(titleLabel_, nullptr, nullptr, nullptr, nullptr, callToActionButton_);
}

void TemplateAdLineBannerView::setupLayout() {
  addSubview(textStackView_);
  for (const std::shared_ptr<ui::View>& view :
       {std::shared_ptr<ui::View>(adMarkButton_), std::shared_ptr<ui::View>(titleLabel_), dividerView_,
        std::shared_ptr<ui::View>(fakeCTALabel_)}) {
    textStackView_->addArrangedSubview(view);
  }
  textStackView_->setCustomSpacing(10, dividerView_);
  addSubview(callToActionButton_);
  ui::LayoutConstraint::activate(edgesPinned(*callToActionButton_, *this));
  ui::LayoutConstraint::activate({
      adMarkButton_->widthAnchor().constraintEqualToConstant(30),
      titleLabel_->widthAnchor().constraintGreaterThanOrEqualToConstant(30),
      dividerView_->widthAnchor().constraintEqualToConstant(1),
      dividerView_->heightAnchor().constraintEqualToConstant(12),
      fakeCTALabel_->widthAnchor().constraintGreaterThanOrEqualToConstant(30),
      textStackView_->leadingAnchor().constraintGreaterThanOrEqualTo(leadingAnchor(), 20),
      textStackView_->trailingAnchor().constraintLessThanOrEqualTo(trailingAnchor(), -20),
      textStackView_->centerXAnchor().constraintEqualTo(centerXAnchor()),
      textStackView_->centerYAnchor().constraintEqualTo(centerYAnchor()),
  });
}

void TemplateAdLineBannerView::setConfiguration(std::shared_ptr<KivoLineNativeAdConfiguration> configuration) {
  if (!configuration) return;
  configuration_ = std::move(configuration);
  applyConfiguration();
}

void TemplateAdLineBannerView::applyConfiguration() {
  style(StyledPart::background);
  styleParts();
}

void TemplateAdLineBannerView::styleParts() {
  for (const StyledPart part : {StyledPart::adMark, StyledPart::title, StyledPart::callToAction}) style(part);
}

void TemplateAdLineBannerView::style(StyledPart part) {
  switch (part) {
    case StyledPart::background:
      setBackgroundColor(configuration_->backgroundColor());
      break;
    case StyledPart::adMark:
      adMarkButton_->setTitleColor(configuration_->adMarkTextColor(), ui::ControlState::normal);
      adMarkButton_->setBackgroundColor(configuration_->adMarkBackgroundColor());
      break;
    case StyledPart::title:
      titleLabel_->setTextColor(configuration_->titleTextColor());
      break;
    case StyledPart::callToAction:
      fakeCTALabel_->setTextColor(configuration_->ctaTextColor());
      fakeCTALabel_->setBackgroundColor(configuration_->ctaBackgroundColor());
      break;
  }
}

}  // namespace kivo
