#pragma once

#import <Foundation/Foundation.h>

// The size of a banner view's ads.
typedef NS_ENUM(NSInteger, KivoObjCBannerSize) {
  KivoObjCBannerSizeBanner = 0,  // 320 x 50
  KivoObjCBannerSizeMrec = 1,    // 300 x 250
};
