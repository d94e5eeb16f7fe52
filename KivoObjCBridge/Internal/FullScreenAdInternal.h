#pragma once

#include <memory>

#include "Kivo/Formats/FullScreen/KivoAppOpenAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoRewardedAdLoader.h"
#import "KivoObjCBridge/KivoObjCAppOpenAd.h"
#import "KivoObjCBridge/KivoObjCInterstitialAd.h"
#import "KivoObjCBridge/KivoObjCRewardedAd.h"

// The native objects a full-screen wrapper keeps: its loader, and the ad of its latest successful
// load (null before one).

@interface KivoObjCInterstitialAd (KivoInternal)
- (kivo::KivoInterstitialAdLoader&)kivo_loader;
- (std::shared_ptr<kivo::KivoInterstitialAd>)kivo_loadedAd;
@end

@interface KivoObjCRewardedAd (KivoInternal)
- (kivo::KivoRewardedAdLoader&)kivo_loader;
- (std::shared_ptr<kivo::KivoRewardedAd>)kivo_loadedAd;
@end

@interface KivoObjCAppOpenAd (KivoInternal)
- (kivo::KivoAppOpenAdLoader&)kivo_loader;
- (std::shared_ptr<kivo::KivoAppOpenAd>)kivo_loadedAd;
@end
