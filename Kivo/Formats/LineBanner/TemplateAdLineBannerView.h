#pragma once

#include <memory>

#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"
#include "Kivo/Formats/Native/KivoAdNativeView.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Controls/StackView.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

class KivoServiceProtocol;
class PaddingLabel;
struct TemplateAdLineBannerViewInternal;

// A native ad in one line, centred: an "AD" mark, the title, a thin divider and a call-to-action
// pill; the whole view is the call-to-action's tap target. Loads, refreshes and reports as any
// native view. The host gives it its size. Subclasses render each ad (KivoAdLineBannerView).
class TemplateAdLineBannerView : public KivoAdNativeView {
 public:
  ~TemplateAdLineBannerView() override;

  // The colours. Assigning one restyles the banner at once, its own background included (a new
  // banner has none); a change to the configuration it holds shows once it is assigned again.
  const std::shared_ptr<KivoLineNativeAdConfiguration>& configuration() const { return configuration_; }
  void setConfiguration(std::shared_ptr<KivoLineNativeAdConfiguration> configuration);

 protected:
  TemplateAdLineBannerView(KivoAdUnit unit, bool autoLoad);
  TemplateAdLineBannerView(KivoAdUnit unit, bool autoLoad, std::shared_ptr<KivoServiceProtocol> kivoService);
  // The end of construction, right after the view is made: the unit's set-up, the layout and the
  // bound asset views.
  void setUp();
  virtual void setupLayout();

  const std::shared_ptr<platform::ui::Button>& adMarkButton() const { return adMarkButton_; }
  const std::shared_ptr<platform::ui::Label>& internalTitleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::Button>& internalCallToActionButton() const { return callToActionButton_; }
  const std::shared_ptr<platform::ui::View>& dividerView() const { return dividerView_; }
  std::shared_ptr<platform::ui::Label> fakeCTALabel() const;
  const std::shared_ptr<platform::ui::StackView>& textStackView() const { return textStackView_; }

 private:
  friend struct TemplateAdLineBannerViewInternal;

  // What takes its colours from the configuration: the view's own background, the "AD" mark, the
  // title and the call-to-action pill.
  enum class StyledPart { background, adMark, title, callToAction };

  void applyConfiguration();
  // Every colour but the view's own background.
  void styleParts();
  void style(StyledPart part);

  std::shared_ptr<KivoLineNativeAdConfiguration> configuration_;
  const std::shared_ptr<platform::ui::Button> adMarkButton_;
  const std::shared_ptr<platform::ui::Label> titleLabel_;
  const std::shared_ptr<platform::ui::Button> callToActionButton_;
  const std::shared_ptr<platform::ui::View> dividerView_;
  const std::shared_ptr<PaddingLabel> fakeCTALabel_;
  const std::shared_ptr<platform::ui::StackView> textStackView_;
};

}  // namespace kivo
