#pragma once

#import <Foundation/Foundation.h>

#include "Kivo/Values/KivoError.h"
#import "KivoObjCBridge/Internal/BridgeError.h"

namespace kivo::objc {

// The SDK's errors as the bridge's NSErrors, domain "com.kivo.objcbridge", code = the raw value of
// the error's code, description = its message. Autoreleased.

// A full-screen load or show failure, which also names its ad unit and format.
NSError* makeObjCError(const KivoError& error, const ErrorAdContext& ad);

// A start-up failure; nil when start-up succeeded.
NSError* makeInitializationError(const KivoErrorPtr& error);

}  // namespace kivo::objc
