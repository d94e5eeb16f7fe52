#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Platform/UI/Graphics/Color.h"

namespace kivo {

struct KivoLineNativeAdConfigurationInternal;

// The six colours of a line banner. A banner shows a change made here at once, whether the
// configuration is assigned to it again or edited in place. Main thread only.
class KivoLineNativeAdConfiguration {
 public:
  using Color = platform::ui::Color;

  KivoLineNativeAdConfiguration();
  virtual ~KivoLineNativeAdConfiguration() = default;
  KivoLineNativeAdConfiguration(const KivoLineNativeAdConfiguration&) = delete;
  KivoLineNativeAdConfiguration& operator=(const KivoLineNativeAdConfiguration&) = delete;

  // The banner's own background.
  Color backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Color& color) { change(backgroundColor_, color); }
  // The "AD" mark.
  Color adMarkTextColor() const { return adMarkTextColor_; }
  void setAdMarkTextColor(const Color& color) { change(adMarkTextColor_, color); }
  Color adMarkBackgroundColor() const { return adMarkBackgroundColor_; }
  void setAdMarkBackgroundColor(const Color& color) { change(adMarkBackgroundColor_, color); }
  // The ad's title.
  Color titleTextColor() const { return titleTextColor_; }
  void setTitleTextColor(const Color& color) { change(titleTextColor_, color); }
  // The call-to-action pill.
  Color ctaTextColor() const { return ctaTextColor_; }
  void setCtaTextColor(const Color& color) { change(ctaTextColor_, color); }
  Color ctaBackgroundColor() const { return ctaBackgroundColor_; }
  void setCtaBackgroundColor(const Color& color) { change(ctaBackgroundColor_, color); }

 private:
  friend struct KivoLineNativeAdConfigurationInternal;
  struct Observer {
    std::weak_ptr<const void> owner;
    std::function<void()> changed;
  };

  void change(Color& field, const Color& color);

  Color backgroundColor_;
  Color adMarkTextColor_;
  Color adMarkBackgroundColor_;
  Color titleTextColor_;
  Color ctaTextColor_;
  Color ctaBackgroundColor_;
  // The banners showing this configuration.
  std::vector<Observer> observers_;
};

}  // namespace kivo
