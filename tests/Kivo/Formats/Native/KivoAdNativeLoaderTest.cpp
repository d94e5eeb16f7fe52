/*
 * Exercises the native ad loader against scripted responses: how it maps assets and errors, what
 * it logs, what revenue it passes on, and that each load ends once. script() sets the responses,
 * loadAd takes a completion, and the environment is then advanced or run until idle to deliver the
 * result. After a load, servedAd() lets a test raise an impression, a click or a paid event on the
 * ad that was served. Some callbacks look at the events logged so far, which fixes whether the
 * caller or the log comes first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/Native/Internal/KivoAdNativeInternal.h"
#include "Kivo/Formats/Native/Internal/KivoAdNativeLoader.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/Internal/KivoRevenueInfo.h"
#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Native/AdLoader.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "tests/Kivo/Formats/Native/NativeTestSupport.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;
using platform::adserving::AdNetworkResponseInfo;
using platform::adserving::ScriptedLoad;
using Type = AdLogEventType;

// Every outcome one load call hands back.
struct Outcomes {
  std::vector<platform::Result<KivoAdNative>> results;
  // The completion captures this object, so it must outlive the load, including an end brought
  // about by the loader's destruction.
  AdNativeLoadable::LoadCompletion completion() {
    return [this](platform::Result<KivoAdNative> result) { results.push_back(std::move(result)); };
  }
  // For failed results only, as it reads the error. An index without a result throws from at()
  // instead of reading past the end.
  std::string errorMessage(std::size_t i) const {
    const auto error = platform::errorAs<KivoError>(results.at(i).error());
    return error ? error->message() : "<not a KivoError>";
  }
};

class KivoAdNativeLoaderTest : public NativeTest {
 protected:
  std::shared_ptr<KivoAdNativeLoader> loader = std::make_shared<KivoAdNativeLoader>(unitItem());
};

TEST_F(KivoAdNativeLoaderTest, ALoadedAdCarriesItsAssetsAndResponseAndIsLoggedAfterItIsHandedOver) {
  // The reported latency is the sum over the mediation chain, 0.25 s + 0.5 s = 750 ms, and not the
  // 0.5 s that the load itself takes.
  script({{.latency = 0.5s, .mediationChain = {{0.25, "Meta"}, {0.5, "AppLovin"}}, .servingNetwork = "AppLovin"}});
  Outcomes outcomes;
  std::vector<Type> eventsWhenHandedOver;
  loader->loadAd([&](platform::Result<KivoAdNative> result) {
    // Taken inside the completion: at that moment only the request is logged, and the response
    // follows once the ad has been handed over.
    eventsWhenHandedOver = eventTypes();
    outcomes.results.push_back(std::move(result));
  });
  env.advanceBy(0.5s);

  ASSERT_EQ(outcomes.results.size(), 1u);
  ASSERT_TRUE(outcomes.results[0]);
  const auto& ad = KivoAdNativeInternal::fields(outcomes.results[0].value());
  EXPECT_EQ(ad.unitId, kNativeUnitId);
  EXPECT_EQ(ad.title, "Kivo test ad");
  EXPECT_EQ(ad.advertiser, "Kivo");
  EXPECT_EQ(ad.body, "A test ad served by the ad-serving stand-in.");
  EXPECT_EQ(ad.callToAction, "Install");
  ASSERT_TRUE(ad.icon);
  EXPECT_EQ(ad.icon->pixelWidth(), 64);
  // The pointer form of any_cast gives null unless the stored type matches exactly, const
  // included, so these two lines pin the types that readers of the fields have to cast to.
  EXPECT_TRUE(std::any_cast<std::shared_ptr<const platform::adserving::MediaContent>>(&ad.mediaContent));
  EXPECT_TRUE(std::any_cast<std::shared_ptr<platform::adserving::NativeAd>>(&ad.origin));
  EXPECT_EQ(ad.latency, 750.0);
  EXPECT_EQ(ad.network, "AppLovin");

  EXPECT_EQ(eventsWhenHandedOver, std::vector<Type>{Type::adRequest});
  EXPECT_EQ(eventTypes(), (std::vector<Type>{Type::adRequest, Type::adResponse}));
  EXPECT_EQ(lastEventPayload(),
            (platform::Json{
                {"adFormat", "native"}, {"adUnitId", kNativeUnitId}, {"adNetwork", "AppLovin"}, {"latency", 750.0}}));
  env.runUntilIdle();
  EXPECT_EQ(recorder->events().front().payload, (platform::Json{{"adFormat", "native"}, {"adUnitId", kNativeUnitId}}));

  // One plain request for native ads of the mediation unit, the AdChoices icon bottom right.
  const auto calls = platform::adnetworks::NetworkCallLog::shared().callsTo("AdMob");
  ASSERT_FALSE(calls.empty());
  // The call log is shared, so the newest entry is the one compared.
  EXPECT_EQ(calls.back().call, "AdLoader.load");
  EXPECT_EQ(calls.back().value,
            std::string("adUnitId=") + kNativeMediationId + ";adTypes=native;adChoicesPosition=bottomRightCorner");
}

TEST_F(KivoAdNativeLoaderTest, AnAdWithoutIconOrNamedNetworkLeavesThemAbsent) {
  ScriptedLoad load{.servingNetwork = ""};
  load.nativeAssets.icon = std::nullopt;
  script({load});
  Outcomes outcomes;
  loader->loadAd(outcomes.completion());
  env.runUntilIdle();
  ASSERT_TRUE(outcomes.results.at(0));
  const auto& ad = KivoAdNativeInternal::fields(outcomes.results[0].value());
  EXPECT_FALSE(ad.icon);
  EXPECT_EQ(ad.network, std::nullopt);
  // No mediation chain is scripted here, so there are no latencies to add up and the value is 0.
  EXPECT_EQ(ad.latency, 0.0);
}

// The caller gets the failure as a KivoError, while the logged event keeps the ad-serving code and
// message.
TEST_F(KivoAdNativeLoaderTest, AFailedLoadEndsWithTheMappedErrorAndLogsTheAdMobError) {
  script({ScriptedLoad::noFill()});
  Outcomes outcomes;
  loader->loadAd(outcomes.completion());
  env.runUntilIdle();
  ASSERT_EQ(outcomes.results.size(), 1u);
  ASSERT_FALSE(outcomes.results[0]);
  const auto error = platform::errorAs<KivoError>(outcomes.results[0].error());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code(), KivoError::Code::noFill);
  EXPECT_EQ(eventTypes(), (std::vector<Type>{Type::adRequest, Type::adResponseError}));
  EXPECT_EQ(lastEventPayload(), (platform::Json{{"adFormat", "native"},
                                                {"adUnitId", kNativeUnitId},
                                                {"code", platform::adserving::ErrorCode::noFill},
                                                {"message", platform::adserving::errorDescription(1)}}));
}

// A loaded ad has logged two events, request and response. The impression is heard with the count
// still at 2 and the click at 3, so each callback runs before its own event is added.
TEST_F(KivoAdNativeLoaderTest, ImpressionsAndClicksReachTheListenerBeforeTheirEvents) {
  script({{.servingNetwork = "Vungle"}});
  Outcomes outcomes;
  loader->loadAd(outcomes.completion());
  env.runUntilIdle();
  std::vector<std::string> heard;
  auto listen = [&](const char* what) {
    // The text is captured by value, because the parameter is gone once listen returns; heard is
    // captured by reference and outlives the listeners' use.
    return [&, what](const std::optional<KivoAdInfo>& adInfo) {
      heard.push_back(std::string(what) + " " + KivoAdInfoInternal::adNetwork(*adInfo).value_or("-") + " after " +
                      std::to_string(eventTypes().size()) + " events");
    };
  };
  // Set after the load has ended, so the loader has to look up its listener when an event arrives
  // and not when the load starts.
  loader->listener().onAdImpression = listen("impression");
  loader->listener().onAdClicked = listen("click");
  ASSERT_TRUE(servedAd()->recordImpression());
  // Lets the impression be logged before the click is raised; the expected count of 3 at the click
  // depends on it.
  env.runUntilIdle();
  ASSERT_TRUE(servedAd()->recordClick());
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"impression Vungle after 2 events", "click Vungle after 3 events"}));
  EXPECT_EQ(eventTypes(), (std::vector<Type>{Type::adRequest, Type::adResponse, Type::adImpression, Type::adClick}));
}

TEST_F(KivoAdNativeLoaderTest, PaidEventsCarryTheRevenueNetOfTheFeeRateUntilTheLoaderIsGone) {
  script({{}});
  Outcomes outcomes;
  loader->loadAd(outcomes.completion());
  env.runUntilIdle();
  std::vector<std::string> revenues;
  KivoAdListenerInternal::onAdInternalEvent(loader->listener()) = [&](const std::optional<KivoAdInfo>& adInfo,
                                                                      const KivoRevenueInfo& revenue) {
    revenues.push_back(adInfo->adUnitId + " " + revenue.value.toPlainString() + " " + revenue.currencyCode);
  };
  // Parsed from text so that the amount is exact. The expected 1.05 is 70 percent of 1.5: the
  // unit's fee rate takes 0.45, and the currency passes through unchanged.
  const platform::adserving::AdValue value{*platform::Decimal::fromString("1.5"), "USD", 3};
  ASSERT_TRUE(servedAd()->reportPaidEvent(value));
  env.runUntilIdle();
  EXPECT_EQ(revenues, std::vector<std::string>{std::string(kNativeUnitId) + " 1.05 USD"});

  // Holds the ad on its own, so that a paid event can still be raised once the loader is gone.
  const auto served = servedAd();
  std::weak_ptr<KivoAdNativeLoader> weakLoader = loader;
  loader.reset();
  // Expiry proves that neither the ad nor a callback owns the loader; a strong capture in the
  // paid-event handler would keep it alive and fail here.
  EXPECT_TRUE(weakLoader.expired());
  served->reportPaidEvent(value);
  env.runUntilIdle();
  EXPECT_EQ(revenues.size(), 1u);
}

TEST_F(KivoAdNativeLoaderTest, EveryLoadEndsOnceWithItsOwnResult) {
  // A newer load ends the one pending; the first loader's ad-serving loader is let go with it.
  script({{.latency = 2s, .servingNetwork = "First"}, {.latency = 1s, .servingNetwork = "Second"}});
  Outcomes first;
  Outcomes second;
  loader->loadAd(first.completion());
  loader->loadAd(second.completion());
  // Checked before any time passes: the second loadAd itself ends the first load, without waiting
  // for a response.
  ASSERT_EQ(first.results.size(), 1u);
  EXPECT_EQ(first.errorMessage(0), "Superseded by a newer load");
  // Past both scripted latencies, 2 s and 1 s, so a late result of the first load would have
  // arrived by now and raised its count to 2.
  env.advanceBy(5s);
  EXPECT_EQ(first.results.size(), 1u);
  ASSERT_EQ(second.results.size(), 1u);
  ASSERT_TRUE(second.results[0]);
  EXPECT_EQ(KivoAdNativeInternal::fields(second.results[0].value()).network, "Second");

  // A late result of a loader the loader did not start resumes nothing.
  Outcomes third;
  // This load gets no response, so whatever ends it must come from the calls below.
  script({ScriptedLoad::never()});
  loader->loadAd(third.completion());
  platform::adserving::AdLoader stranger(kNativeMediationId, {}, {platform::adserving::AdLoaderAdType::native}, {});
  // Calls the delegate method directly with an ad-serving loader of the same unit, so the result
  // has to be told apart by the loader it came from, not by the unit.
  loader->adLoaderDidFailToReceiveAd(stranger, platform::adserving::makeError(platform::adserving::ErrorCode::noFill));
  EXPECT_TRUE(third.results.empty());

  // Nor does the end of the loader leave it waiting.
  loader.reset();
  // Destroying the loader completes the pending load at once, with no run of the environment in
  // between.
  ASSERT_EQ(third.results.size(), 1u);
  EXPECT_EQ(third.errorMessage(0), "Unspecified error");
}

}  // namespace
}  // namespace kivo::testing
