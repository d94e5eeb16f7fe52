#import "examples/objc-demo/DemoAdDelegate.h"

#include <string>

#include "examples/demo/CallbackLog.h"
#import "examples/objc-demo/ObjCDescription.h"

namespace {

std::string describe(KivoObjCAdInfo* adInfo) { return demo::ObjCDescription::of(adInfo); }
std::string describe(NSError* error) { return demo::ObjCDescription::of(error); }

}  // namespace

@implementation DemoAdDelegate

@synthesize lightPopupAd = _lightPopupAd;

- (instancetype)initWithLog:(std::shared_ptr<demo::CallbackLog>)log {
  self = [super init];
  if (self != nil) _log = new std::shared_ptr<demo::CallbackLog>(std::move(log));
  return self;
}

- (void)dealloc {
  delete static_cast<std::shared_ptr<demo::CallbackLog>*>(_log);
  [_lightPopupAd release];
  [super dealloc];
}

- (void)note:(SEL)call detail:(const std::string&)detail as:(const char*)callback {
  (*static_cast<std::shared_ptr<demo::CallbackLog>*>(_log))
      ->note([NSStringFromSelector(call) UTF8String], detail, callback);
}

// Interstitial

- (void)interstitialAdDidLoad:(KivoObjCInterstitialAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdLoadSuccess"];
}

- (void)interstitialAdDidFailToLoad:(KivoObjCInterstitialAd*)ad error:(NSError*)error {
  [self note:_cmd detail:describe(error) as:"onAdLoadFail"];
}

- (void)interstitialAdDidShow:(KivoObjCInterstitialAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onShown"];
}

- (void)interstitialAdDidFailToShow:(KivoObjCInterstitialAd*)ad adInfo:(KivoObjCAdInfo*)adInfo error:(NSError*)error {
  [self note:_cmd detail:describe(adInfo) + "; " + describe(error) as:"onFailedToShow"];
}

- (void)interstitialAdDidClick:(KivoObjCInterstitialAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdClicked"];
}

- (void)interstitialAdDidRecordImpression:(KivoObjCInterstitialAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdImpression"];
}

- (void)interstitialAdDidDismiss:(KivoObjCInterstitialAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onDismiss"];
}

// Rewarded

- (void)rewardedAdDidLoad:(KivoObjCRewardedAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdLoadSuccess"];
}

- (void)rewardedAdDidFailToLoad:(KivoObjCRewardedAd*)ad error:(NSError*)error {
  [self note:_cmd detail:describe(error) as:"onAdLoadFail"];
}

- (void)rewardedAdDidShow:(KivoObjCRewardedAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onShown"];
}

- (void)rewardedAdDidFailToShow:(KivoObjCRewardedAd*)ad adInfo:(KivoObjCAdInfo*)adInfo error:(NSError*)error {
  [self note:_cmd detail:describe(adInfo) + "; " + describe(error) as:"onFailedToShow"];
}

- (void)rewardedAdDidEarnReward:(KivoObjCRewardedAd*)ad
                         adInfo:(KivoObjCAdInfo*)adInfo
                   rewardedItem:(KivoObjCRewardedItem*)rewardedItem {
  [self note:_cmd
      detail:std::to_string(static_cast<long>(rewardedItem.amount)) + " " + [rewardedItem.rewardType UTF8String] +
             "; " + describe(adInfo)
          as:"onEarnedReward"];
}

- (void)rewardedAdDidClick:(KivoObjCRewardedAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdClicked"];
}

- (void)rewardedAdDidRecordImpression:(KivoObjCRewardedAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdImpression"];
}

- (void)rewardedAdDidDismiss:(KivoObjCRewardedAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onDismiss"];
}

// Banner view

- (void)bannerViewDidLoad:(KivoObjCBannerView*)bannerView adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdLoadSuccess"];
}

- (void)bannerView:(KivoObjCBannerView*)bannerView didFailWithError:(NSError*)error {
  [self note:_cmd detail:describe(error) as:"onAdLoadFail"];
}

- (void)bannerViewDidClick:(KivoObjCBannerView*)bannerView adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdClicked"];
}

- (void)bannerViewDidRecordImpression:(KivoObjCBannerView*)bannerView adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdImpression"];
}

// Native view

- (void)nativeViewDidLoad:(KivoObjCNativeView*)nativeView adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdLoadSuccess"];
}

- (void)nativeView:(KivoObjCNativeView*)nativeView didFailWithError:(NSError*)error {
  [self note:_cmd detail:describe(error) as:"onAdLoadFail"];
}

- (void)nativeViewDidClick:(KivoObjCNativeView*)nativeView adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdClicked"];
}

- (void)nativeViewDidRecordImpression:(KivoObjCNativeView*)nativeView adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdImpression"];
}

// Light popup loader

- (void)lightPopupAdLoaderDidLoad:(KivoObjCLightPopupAdLoader*)loader
                               ad:(KivoObjCLightPopupAd*)ad
                           adInfo:(KivoObjCAdInfo*)adInfo {
  [ad retain];
  [_lightPopupAd release];
  _lightPopupAd = ad;
  [self note:_cmd detail:describe(adInfo) as:"onAdLoadSuccess"];
}

- (void)lightPopupAdLoader:(KivoObjCLightPopupAdLoader*)loader didFailWithError:(NSError*)error {
  [self note:_cmd detail:describe(error) as:"onAdLoadFail"];
}

- (void)lightPopupAdLoaderDidClick:(KivoObjCLightPopupAdLoader*)loader adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdClicked"];
}

- (void)lightPopupAdLoaderDidRecordImpression:(KivoObjCLightPopupAdLoader*)loader adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onAdImpression"];
}

// Light popup

- (void)lightPopupAdDidShow:(KivoObjCLightPopupAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onShown"];
}

- (void)lightPopupAdDidDismiss:(KivoObjCLightPopupAd*)ad adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) as:"onDismiss"];
}

- (void)lightPopupAd:(KivoObjCLightPopupAd*)ad didFailToShow:(NSError*)error adInfo:(KivoObjCAdInfo*)adInfo {
  [self note:_cmd detail:describe(adInfo) + "; " + describe(error) as:"onFailedToShow"];
}

@end
