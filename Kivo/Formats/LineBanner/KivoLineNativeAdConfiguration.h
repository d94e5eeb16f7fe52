#pragma once

#include "Platform/UI/Graphics/Color.h"

namespace kivo {

// The six colours of a line banner. A plain value, which any thread may build: a banner shows it
// when it is assigned (TemplateAdLineBannerView::setConfiguration), and a later change to it shows
// only once it is assigned again.
class KivoLineNativeAdConfiguration {
 public:
  using Color = platform::ui::Color;

  KivoLineNativeAdConfiguration();
  virtual ~KivoLineNativeAdConfiguration() = default;
  KivoLineNativeAdConfiguration(const KivoLineNativeAdConfiguration&) = default;
  KivoLineNativeAdConfiguration& operator=(const KivoLineNativeAdConfiguration&) = default;

  // The banner's own background.
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
  // The "AD" mark.
  Color adMarkTextColor() const { return adMarkTextColor_; }
  void setAdMarkTextColor(const Color& color) { adMarkTextColor_ = color; }
  Color adMarkBackgroundColor() const { return adMarkBackgroundColor_; }
  void setAdMarkBackgroundColor(const Color& color) { adMarkBackgroundColor_ = color; }
  // The ad's title.
  Color titleTextColor() const { return titleTextColor_; }
  void setTitleTextColor(const Color& color) { titleTextColor_ = color; }
  // The call-to-action pill.
  Color ctaTextColor() const { return ctaTextColor_; }
  void setCtaTextColor(const Color& color) { ctaTextColor_ = color; }
  Color ctaBackgroundColor() const { return ctaBackgroundColor_; }
  void setCtaBackgroundColor(const Color& color) { ctaBackgroundColor_ = color; }

 private:
  Color backgroundColor_;
  Color adMarkTextColor_;
  Color adMarkBackgroundColor_;
  Color titleTextColor_;
  Color ctaTextColor_;
  Color ctaBackgroundColor_;
};

}  // namespace kivo
