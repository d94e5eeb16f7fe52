#pragma once

#import <Foundation/Foundation.h>

// Coarser than the SDK's own formats: MREC reports as banner, light popup as native.
typedef NS_ENUM(NSInteger, KivoObjCAdFormat) {
  KivoObjCAdFormatBanner = 0,
  KivoObjCAdFormatInterstitial = 1,
  KivoObjCAdFormatRewarded = 2,
  KivoObjCAdFormatNative = 3,
  KivoObjCAdFormatAppOpen = 4,
};
