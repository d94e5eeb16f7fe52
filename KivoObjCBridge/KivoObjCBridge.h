#pragma once

// The Objective-C face of the Kivo SDK.

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCAdFormat.h"
#import "KivoObjCBridge/KivoObjCAdInfo.h"
#import "KivoObjCBridge/KivoObjCAds.h"
#import "KivoObjCBridge/KivoObjCAppOpenAd.h"
#import "KivoObjCBridge/KivoObjCBannerView.h"
#import "KivoObjCBridge/KivoObjCBridgeDefines.h"
#import "KivoObjCBridge/KivoObjCBridgeResources.h"
#import "KivoObjCBridge/KivoObjCInterstitialAd.h"
#import "KivoObjCBridge/KivoObjCLightPopupAd.h"
#import "KivoObjCBridge/KivoObjCLightPopupAdLoader.h"
#import "KivoObjCBridge/KivoObjCLightPopupConfiguration.h"
#import "KivoObjCBridge/KivoObjCLineBannerView.h"
#import "KivoObjCBridge/KivoObjCLogLevel.h"
#import "KivoObjCBridge/KivoObjCNativeView.h"
#import "KivoObjCBridge/KivoObjCRewardedAd.h"
#import "KivoObjCBridge/KivoObjCRewardedItem.h"
#import "KivoObjCBridge/UIKit/UIKit.h"

// The bridge's version number; 1.0 for this interface.
KIVO_OBJC_EXPORT const double KivoObjCBridgeVersionNumber;
// The bridge's version as text, NUL-terminated: the version of the Kivo project it was built from
// ("major.minor.patch"), so the two always agree.
KIVO_OBJC_EXPORT const unsigned char KivoObjCBridgeVersionString[];
