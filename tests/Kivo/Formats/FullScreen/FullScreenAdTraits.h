#pragma once

#include <memory>
#include <string>

#include "Kivo/Formats/FullScreen/KivoAppOpenAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoInterstitialAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoRewardedAdLoader.h"
#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/UI/Views/ViewController.h"

namespace kivo::testing {

// One full-screen format as the tests drive it: its loader, its unit of kFullScreenAppInfo and how
// its ad is shown.
struct InterstitialFormat {
  using Loader = KivoInterstitialAdLoader;
  using Ad = KivoInterstitialAd;
  static constexpr auto kServedAs = platform::adserving::AdFormat::interstitial;
  static constexpr const char* kRawValue = "interstitial";
  static constexpr const char* kAnalyticsName = "interstitial";
  static constexpr const char* kUnitId = "inter-1";
  static constexpr const char* kMediationAdUnitId = "ca-app-pub-1/inter";
  static constexpr const char* kLoadCall = "InterstitialAd.load";
  static KivoAdUnit unit() { return {kUnitId, std::nullopt}; }
  static KivoInterstitialListener& displayListener(const Ad& ad) { return *ad.interstitialListener(); }
  static void show(Ad& ad, const std::shared_ptr<platform::ui::ViewController>& over) { ad.show(over); }
};

struct RewardedFormat {
  using Loader = KivoRewardedAdLoader;
  using Ad = KivoRewardedAd;
  static constexpr auto kServedAs = platform::adserving::AdFormat::rewarded;
  static constexpr const char* kRawValue = "rewarded";
  static constexpr const char* kAnalyticsName = "rewarded_video";
  static constexpr const char* kUnitId = "rewarded-1";
  static constexpr const char* kMediationAdUnitId = "ca-app-pub-1/rewarded";
  static constexpr const char* kLoadCall = "RewardedAd.load";
  // A placement changes nothing.
  static KivoAdUnit unit() { return {kUnitId, "level-end"}; }
  static KivoRewardedListener& displayListener(const Ad& ad) { return *ad.rewardedAdListener(); }
  static void show(Ad& ad, const std::shared_ptr<platform::ui::ViewController>& over) { ad.show(over); }
};

struct AppOpenFormat {
  using Loader = KivoAppOpenAdLoader;
  using Ad = KivoAppOpenAd;
  static constexpr auto kServedAs = platform::adserving::AdFormat::appOpen;
  static constexpr const char* kRawValue = "appOpen";
  static constexpr const char* kAnalyticsName = "app_open";
  static constexpr const char* kUnitId = "appopen-1";
  static constexpr const char* kMediationAdUnitId = "ca-app-pub-1/appopen";
  static constexpr const char* kLoadCall = "AppOpenAd.load";
  static KivoAdUnit unit() { return {kUnitId, std::nullopt}; }
  static KivoAppOpenListener& displayListener(const Ad& ad) { return *ad.appOpenAdListener(); }
  // Always over the key window's topmost controller.
  static void show(Ad& ad, const std::shared_ptr<platform::ui::ViewController>&) { ad.show(); }
};

}  // namespace kivo::testing
