#pragma once

#include <memory>

#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"
#include "Kivo/Formats/Native/KivoAdNativeView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

// The light popup's card: a native view that fills the screen and lays the ad out in a framed card
// in its middle: the square media with the "AD" mark over it, icon, two-line title and body, and
// the call-to-action bar. The whole view, backdrop included, is the call to action's tap target.
// Its controller applies the configuration.
class BaseLightPopupContentView : public KivoAdNativeView {
 public:
  // Restyles the card from configuration().
  void applyConfiguration();

  const std::shared_ptr<KivoLightPopupConfiguration>& configuration() const { return configuration_; }
  void setConfiguration(std::shared_ptr<KivoLightPopupConfiguration> configuration);

  const std::shared_ptr<platform::ui::View>& containerView() const { return containerView_; }
  const std::shared_ptr<platform::ui::Label>& adMarkLabel() const { return adMarkLabel_; }
  const std::shared_ptr<platform::ui::View>& internalMediaContentView() const { return mediaContentView_; }
  const std::shared_ptr<platform::ui::ImageView>& internalIconImageView() const { return iconImageView_; }
  const std::shared_ptr<platform::ui::Label>& internalTitleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::Label>& internalBodyLabel() const { return bodyLabel_; }
  const std::shared_ptr<platform::ui::Label>& fakeCTALabel() const { return fakeCTALabel_; }
  const std::shared_ptr<platform::ui::Button>& internalCallToActionButton() const { return callToActionButton_; }

 protected:
  BaseLightPopupContentView(KivoAdUnit unit, bool autoLoad, std::shared_ptr<KivoServiceProtocol> kivoService);
  // The end of construction: the unit's set-up, the layout and the bound asset views.
  void setUp();
  virtual void setupLayout();

 private:
  std::shared_ptr<KivoLightPopupConfiguration> configuration_;
  const std::shared_ptr<platform::ui::View> containerView_;
  const std::shared_ptr<platform::ui::Label> adMarkLabel_;
  const std::shared_ptr<platform::ui::View> mediaContentView_;
  const std::shared_ptr<platform::ui::ImageView> iconImageView_;
  const std::shared_ptr<platform::ui::Label> titleLabel_;
  const std::shared_ptr<platform::ui::Label> bodyLabel_;
  std::shared_ptr<platform::ui::Label> fakeCTALabel_;
  const std::shared_ptr<platform::ui::Button> callToActionButton_;
};

}  // namespace kivo
