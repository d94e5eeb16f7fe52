#pragma once

#include <memory>

#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"
#import "KivoObjCBridge/KivoObjCLightPopupConfiguration.h"

namespace kivo::objc {

// A new configuration of the SDK's own with the ten values of `configuration`; the defaults for nil.
std::shared_ptr<KivoLightPopupConfiguration> makeLightPopupConfiguration(
    KivoObjCLightPopupConfiguration* configuration);

}  // namespace kivo::objc
