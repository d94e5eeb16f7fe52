#pragma once

#include <memory>

#include "Kivo/Formats/LineBanner/Internal/PaddingLabel.h"
#include "Kivo/Formats/LineBanner/TemplateAdLineBannerView.h"

namespace kivo {

// The SDK's side of TemplateAdLineBannerView: its subviews.
struct TemplateAdLineBannerViewInternal {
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
