#pragma once

#import <Foundation/Foundation.h>

#include <optional>

#include "Kivo/Values/KivoAdFormat.h"
#include "Kivo/Values/KivoAdInfo.h"
#import "KivoObjCBridge/KivoObjCAdFormat.h"
#import "KivoObjCBridge/KivoObjCAdInfo.h"

namespace kivo::objc {

// MREC reports as banner, light popup as native.
KivoObjCAdFormat makeObjCAdFormat(KivoAdFormat format);

// Autoreleased; nil without an ad info. The serving network stays inside the SDK: adNetwork is nil.
KivoObjCAdInfo* makeObjCAdInfo(const std::optional<KivoAdInfo>& info);

}  // namespace kivo::objc
