#pragma once

#import <Foundation/Foundation.h>

#include <optional>

#import "KivoObjCBridge/KivoObjCAdFormat.h"

namespace kivo::objc {

// The domains of the errors that the bridge hands to hosts.
extern NSString* const errorDomain;  // full-screen ads and start-up
extern NSString* const bannerErrorDomain;
extern NSString* const lineBannerErrorDomain;
extern NSString* const nativeErrorDomain;
extern NSString* const lightPopupErrorDomain;        // showing a light popup
extern NSString* const lightPopupLoaderErrorDomain;  // loading one

// The full-screen ad that a failure belongs to.
struct ErrorAdContext {
  NSString* adUnitId;
  KivoObjCAdFormat adFormat;
};

// Every NSError of the bridge is made here. User info: the message under NSLocalizedDescriptionKey,
// and with an ad context also "adUnitId" (NSString) and "adFormat" (NSInteger number); nothing else.
// Returns an autoreleased error.
NSError* makeBridgeError(NSString* domain, NSInteger code, NSString* message,
                         std::optional<ErrorAdContext> ad = std::nullopt);

}  // namespace kivo::objc
