#pragma once

#include <memory>

#include "Kivo/Formats/LineBanner/Internal/PaddingLabel.h"
#include "Kivo/Formats/LineBanner/TemplateAdLineBannerView.h"

namespace kivo {

// The SDK's side of TemplateAdLineBannerView: its subviews, and one colour changed at a time.
struct TemplateAdLineBannerViewInternal {
  using Configuration = KivoLineNativeAdConfiguration;
  using ColourSetter = void (Configuration::*)(const platform::ui::Color&);

  // Changes one colour of the configuration the view holds, in place, and restyles the part that
  // shows it, and nothing else: the view's own background only for `setBackgroundColor`.
  static void setColour(TemplateAdLineBannerView& view, ColourSetter setter, const platform::ui::Color& colour) {
    using Part = TemplateAdLineBannerView::StyledPart;
    ((*view.configuration_).*setter)(colour);
    if (setter == &Configuration::setBackgroundColor) {
      view.style(Part::background);
    } else if (setter == &Configuration::setAdMarkTextColor || setter == &Configuration::setAdMarkBackgroundColor) {
      view.style(Part::adMark);
    } else if (setter == &Configuration::setTitleTextColor) {
      view.style(Part::title);
    } else {
      view.style(Part::callToAction);
    }
  }

  static const std::shared_ptr<platform::ui::Button>& adMarkButton(const TemplateAdLineBannerView& view) {
    return view.adMarkButton_;
  }
  static const std::shared_ptr<platform::ui::Label>& titleLabel(const TemplateAdLineBannerView& view) {
    return view.titleLabel_;
  }
  static const std::shared_ptr<platform::ui::Button>& callToActionButton(const TemplateAdLineBannerView& view) {
    return view.callToActionButton_;
  }
  static const std::shared_ptr<platform::ui::View>& dividerView(const TemplateAdLineBannerView& view) {
    return view.dividerView_;
  }
  static const std::shared_ptr<PaddingLabel>& fakeCTALabel(const TemplateAdLineBannerView& view) {
    return view.fakeCTALabel_;
  }
  static const std::shared_ptr<platform::ui::StackView>& textStackView(const TemplateAdLineBannerView& view) {
    return view.textStackView_;
  }
};

}  // namespace kivo
