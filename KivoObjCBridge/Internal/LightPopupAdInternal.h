#pragma once

#include <memory>

#include "Kivo/Formats/LightPopup/KivoLightPopupAd.h"
#import "KivoObjCBridge/KivoObjCLightPopupAd.h"

@interface KivoObjCLightPopupAd (KivoInternal)
- (const std::shared_ptr<kivo::KivoLightPopupAd>&)kivo_internalAd;
@end

namespace kivo::objc {

// A new wrapper around a loaded popup, its listener hooked, its delegate nil; autoreleased.
KivoObjCLightPopupAd* makeObjCLightPopupAd(std::shared_ptr<KivoLightPopupAd> ad);

}  // namespace kivo::objc
