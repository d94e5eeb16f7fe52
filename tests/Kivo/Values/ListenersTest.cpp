#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/Internal/KivoDisplayListenerInternal.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoAppOpenListener.h"
#include "Kivo/Values/KivoInterstitialListener.h"
#include "Kivo/Values/KivoLightPopupListener.h"
#include "Kivo/Values/KivoRewardedListener.h"

namespace kivo {
namespace {

KivoAdInfo bannerInfo() { return KivoAdInfoInternal::make(KivoAdFormat::banner, "unit-1", 120.0, "net"); }

TEST(KivoAdListenerTest, StartsWithEveryClosureAbsent) {
  const auto listener = std::make_shared<KivoAdListener<KivoAdUnit>>();
  EXPECT_FALSE(listener->onAdLoadSuccess);
  EXPECT_FALSE(listener->onAdLoadFail);
  EXPECT_FALSE(listener->onAdClicked);
  EXPECT_FALSE(listener->onAdImpression);
  EXPECT_FALSE(KivoAdListenerInternal::onAdInternalEvent(*listener));
}

TEST(KivoAdListenerTest, SettingAClosureReplacesTheLastOne) {
  KivoAdListener<KivoAdUnit> listener;
  std::vector<std::string> calls;
  listener.onAdClicked = [&](const std::optional<KivoAdInfo>&) { calls.push_back("first"); };
  listener.onAdClicked = [&](const std::optional<KivoAdInfo>& info) { calls.push_back("second " + info->adUnitId); };
  listener.onAdClicked(bannerInfo());
  EXPECT_EQ(calls, std::vector<std::string>{"second unit-1"});

  listener.onAdClicked = nullptr;
  EXPECT_FALSE(listener.onAdClicked);
}

TEST(KivoAdListenerTest, LoadResultsCarryWhatWasLoaded) {
  KivoAdListener<KivoAdUnit> viewListener;
  std::string loadedUnit;
  viewListener.onAdLoadSuccess = [&](const KivoAdUnit& unit, const std::optional<KivoAdInfo>& info) {
    loadedUnit = unit.unitId + "/" + (info ? info->adUnitId : "none");
  };
  viewListener.onAdLoadSuccess(KivoAdUnit{"unit-1", std::nullopt}, std::nullopt);
  EXPECT_EQ(loadedUnit, "unit-1/none");

  KivoAdListener<void> loaderListener;
  int successes = 0;
  loaderListener.onAdLoadSuccess = [&](const std::optional<KivoAdInfo>&) { ++successes; };
  loaderListener.onAdLoadSuccess(bannerInfo());
  EXPECT_EQ(successes, 1);

  KivoErrorPtr failure;
  viewListener.onAdLoadFail = [&](const KivoErrorPtr& error) { failure = error; };
  viewListener.onAdLoadFail(KivoError::unspecified());
  EXPECT_EQ(failure, KivoError::unspecified());
}

TEST(KivoAdListenerTest, InternalEventCarriesTheRevenue) {
  KivoAdListener<KivoAdUnit> listener;
  std::string seen;
  KivoAdListenerInternal::onAdInternalEvent(listener) = [&](const std::optional<KivoAdInfo>& info,
                                                            const KivoRevenueInfo& revenue) {
    seen = info->adUnitId + " " + revenue.value.toPlainString() + " " + revenue.currencyCode;
  };
  const KivoAdListener<KivoAdUnit>& readOnly = listener;
  KivoAdListenerInternal::onAdInternalEvent(readOnly)(
      bannerInfo(), KivoRevenueInfo{*platform::Decimal::fromString("1.05"), "USD", PrecisionType::exact});
  EXPECT_EQ(seen, "unit-1 1.05 USD");
}

// Every display listener is reached through the interface the presenter holds.
template <class Listener>
void expectDisplayClosuresThroughInterface(const std::shared_ptr<Listener>& listener) {
  const std::shared_ptr<KivoDisplayListener> display = listener;
  EXPECT_FALSE(display->onShown());
  EXPECT_FALSE(display->onFailedToShow());
  EXPECT_FALSE(display->onDismiss());

  std::vector<std::string> calls;
  display->onShown() = [&](const std::optional<KivoAdInfo>&) { calls.push_back("shown"); };
  listener->onFailedToShow() = [&](const std::optional<KivoAdInfo>& info, const KivoErrorPtr& error) {
    calls.push_back(std::string(info ? "info " : "no info ") + error->message());
  };
  listener->onDismiss() = [&](const std::optional<KivoAdInfo>&) { calls.push_back("dismissed"); };

  display->onShown()(bannerInfo());
  display->onFailedToShow()(std::nullopt, KivoError::make(KivoError::Code::fullscreenAdNotReady, "not ready"));
  std::as_const(*display).onDismiss()(bannerInfo());
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "no info not ready", "dismissed"}));
}

TEST(KivoDisplayListenerTest, EveryListenerConformsThroughItsClosures) {
  expectDisplayClosuresThroughInterface(std::make_shared<KivoInterstitialListener>());
  expectDisplayClosuresThroughInterface(std::make_shared<KivoLightPopupListener>());
  expectDisplayClosuresThroughInterface(KivoDisplayListenerInternal::makeAppOpenListener());
  expectDisplayClosuresThroughInterface(KivoDisplayListenerInternal::makeRewardedListener());
}

TEST(KivoDisplayListenerTest, RewardMayComeWithoutItemOrInfo) {
  const auto listener = KivoDisplayListenerInternal::makeRewardedListener();
  EXPECT_FALSE(listener->onEarnedReward());
  std::vector<std::string> rewards;
  listener->onEarnedReward() = [&](const std::optional<KivoAdInfo>& info, const std::optional<KivoRewardedItem>& item) {
    rewards.push_back((info ? "info " : "no info ") +
                      (item ? std::to_string(item->amount) + " " + item->rewardType : std::string("no item")));
  };
  listener->onEarnedReward()(std::nullopt, std::nullopt);
  listener->onEarnedReward()(bannerInfo(), KivoRewardedItem{10, "coins"});
  EXPECT_EQ(rewards, (std::vector<std::string>{"no info no item", "info 10 coins"}));
}

}  // namespace
}  // namespace kivo
