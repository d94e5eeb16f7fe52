/*
 * Drives the native ad loader and the native ad view against scripted loads, with time moved by
 * hand through env. Two recorders turn delegate callbacks into ordered event strings; the loader
 * fixture attaches them to its loaders and ads, and the view fixture adds a laid-out ad view with
 * four asset views. A test scripts a load, calls load(), hands the ad to the view with
 * setNativeAd, then taps or advances time and compares what was heard. A script has to be set
 * before load() runs, and nothing is heard until env has run the pending work.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Native/AdLoader.h"
#include "Platform/AdServing/Native/MediaView.h"
#include "Platform/AdServing/Native/NativeAdView.h"
#include "Platform/AdServing/Native/NativeAdViewAdOptions.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Label.h"
#include "tests/Platform/AdServing/AdServingTest.h"

namespace platform::adserving {
namespace {

using namespace std::chrono_literals;

using ::testing::ElementsAre;

// Shared by the loaders of one test, so the events of several loads line up in one list. The
// strong references in ads keep an ad alive after the loader that brought it is gone.
struct LoaderRecorder : AdLoaderDelegate {
  Heard heard;
  std::vector<std::shared_ptr<NativeAd>> ads;
  void adLoaderDidReceiveNativeAd(AdLoader&, const std::shared_ptr<NativeAd>& ad) override {
    heard.add("received");
    ads.push_back(ad);
  }
  void adLoaderDidFailToReceiveAd(AdLoader&, const ErrorPtr& error) override {
    // The code becomes part of the event text, so a load that fails with code 1 is heard as
    // "failed 1".
    heard.add("failed " + std::to_string(error->errorCode()));
  }
  void adLoaderDidFinishLoading(AdLoader&) override { heard.add("finished"); }
};

struct AdRecorder : NativeAdDelegate {
  Heard heard;
  void nativeAdDidRecordImpression(NativeAd&) override { heard.add("impression"); }
  void nativeAdDidRecordClick(NativeAd&) override { heard.add("click"); }
};

class NativeAdTest : public AdServingTest {
 protected:
  std::shared_ptr<AdLoader> makeLoader(std::vector<AdLoaderAdType> types = {AdLoaderAdType::native}) {
    // The corner set here must come back in three places: the logged load call, the ad's own
    // adChoicesPosition, and the frame of the view's ad choices mark.
    auto options = std::make_shared<NativeAdViewAdOptions>();
    options->preferredAdChoicesPosition = AdChoicesPosition::bottomRightCorner;
    auto loader = std::make_shared<AdLoader>("native", std::weak_ptr<ui::ViewController>{}, std::move(types),
                                             std::vector<std::shared_ptr<const AdLoaderOptions>>{options});
    loader->setDelegate(loaderRecorder);
    return loader;
  }

  // Loaded from a background task, as the SDK's native loader does.
  std::shared_ptr<NativeAd> load() {
    auto loader = makeLoader();
    // The task holds its own reference to the loader, and the local one lasts until load()
    // returns, so the loader outlives the delivery. A loader released earlier would report
    // nothing.
    BackgroundPool::shared().post(TaskPriority::userInitiated, [loader] { loader->load(nullptr); });
    env.runUntilIdle();
    EXPECT_FALSE(loaderRecorder->ads.empty());
    // A fatal assertion cannot be used in a function that returns a value, so a missing ad is
    // recorded as a failure above and comes back as null.
    if (loaderRecorder->ads.empty()) return nullptr;
    auto ad = loaderRecorder->ads.back();
    // The recorder is attached only after delivery, so it hears what happens to the ad from here
    // on.
    ad->setDelegate(adRecorder);
    return ad;
  }

  std::shared_ptr<LoaderRecorder> loaderRecorder = std::make_shared<LoaderRecorder>();
  std::shared_ptr<AdRecorder> adRecorder = std::make_shared<AdRecorder>();
};

TEST_F(NativeAdTest, LoaderDeliversTheScriptedAssetsOnTheMainThread) {
  NativeAssets assets;
  assets.headline = "Headline";
  // An asset removed from the script must be absent from the ad, while the untouched advertiser
  // keeps the default of NativeAssets.
  assets.body.reset();
  assets.icon = ui::Size{40, 40};
  assets.media = NativeAssets::Media{.aspectRatio = 1.5, .hasVideoContent = true, .durationSeconds = 30};
  AdServingScript::shared().setLoad("native", AdFormat::native,
                                    {.servingNetwork = "Mintegral", .nativeAssets = assets});

  auto ad = load();
  ASSERT_TRUE(ad);
  // Heard marks a call made off the main thread, as in "3@background" further down, so these bare
  // names also show that delivery left the background task.
  EXPECT_THAT(loaderRecorder->heard.events, ElementsAre("received", "finished"));
  EXPECT_EQ(ad->headline(), "Headline");
  EXPECT_FALSE(ad->body());
  EXPECT_EQ(ad->advertiser(), NativeAssets{}.advertiser);
  ASSERT_TRUE(ad->icon());
  EXPECT_EQ(ad->icon()->image()->size(), (ui::Size{40, 40}));
  ASSERT_TRUE(ad->mediaContent());
  EXPECT_TRUE(ad->mediaContent()->hasVideoContent());
  EXPECT_EQ(ad->mediaContent()->aspectRatio(), 1.5);
  EXPECT_EQ(ad->responseInfo()->loadedAdNetworkResponseInfo->adSourceName, "Mintegral");
  EXPECT_EQ(ad->adChoicesPosition(), AdChoicesPosition::bottomRightCorner);
  EXPECT_THAT(adMobCalls(),
              ElementsAre("AdLoader.load adUnitId=native;adTypes=native;adChoicesPosition=bottomRightCorner"));
}

TEST_F(NativeAdTest, LoadsThatFailOrFindTheirLoaderGone) {
  // Loads of a unit are used up in order: the first call gets the no-fill, the second the load
  // that takes one second.
  AdServingScript::shared().setLoads("native", AdFormat::native, {ScriptedLoad::noFill(), ScriptedLoad{.latency = 1s}});
  auto loader = makeLoader();
  loader->load(nullptr);
  env.runUntilIdle();
  EXPECT_FALSE(loader->isLoading());
  loader->load(nullptr);
  EXPECT_TRUE(loader->isLoading());
  // Drops the last reference while the second load is under way. The following second passes its
  // completion time, and the delegate must hear nothing of it.
  loader.reset();
  env.advanceBy(1s);
  // With no ad types to ask for, the load fails with code 12. The final list therefore holds the
  // no-fill and this failure, with no trace of the abandoned load between them.
  auto nothingToLoad = makeLoader({});
  nothingToLoad->load(nullptr);
  env.runUntilIdle();
  EXPECT_THAT(loaderRecorder->heard.events, ElementsAre("failed 1", "failed 12"));
}

class NativeAdViewTest : public NativeAdTest {
 protected:
  NativeAdViewTest() {
    adView->setFrame({0, 100, 390, 300});
    root->view()->addSubview(adView);
    headline->setFrame({10, 10, 200, 20});
    body->setFrame({10, 40, 200, 20});
    media->setFrame({10, 70, 370, 150});
    callToAction->setFrame({10, 240, 370, 50});
    // Fully transparent, yet the tap at {100, 260} is expected to be a click: alpha alone does not
    // take a registered asset out of click handling, unlike hiding it.
    callToAction->setAlpha(0);
    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{headline, body, media, callToAction}) {
      adView->addSubview(view);
    }
    adView->setHeadlineView(headline);
    adView->setBodyView(body);
    adView->setMediaView(media);
    adView->setCallToActionView(callToAction);
  }

  // A tap at a point of the ad view.
  bool tap(ui::Point point) { return window->tap({point.x, point.y + 100}); }

  std::shared_ptr<NativeAdView> adView = std::make_shared<NativeAdView>();
  std::shared_ptr<ui::Label> headline = std::make_shared<ui::Label>();
  std::shared_ptr<ui::Label> body = std::make_shared<ui::Label>();
  std::shared_ptr<MediaView> media = std::make_shared<MediaView>();
  std::shared_ptr<ui::Button> callToAction = std::make_shared<ui::Button>();
};

TEST_F(NativeAdViewTest, TapsOnVisibleRegisteredAssetsAreClicks) {
  auto ad = load();
  adView->setNativeAd(ad);
  // Its frame covers {20, 45}, so that tap lands on a registered asset which must not count while
  // hidden.
  body->setHidden(true);
  window->layoutIfNeeded();

  struct Case {
    ui::Point point;
    bool click;
  };
  // In order: the headline, the hidden body, the media view (y 70 to 220), the transparent button
  // (y 240 to 290), and a bare spot of the ad view to the right of the headline, which ends at x
  // 210.
  for (const auto& c : {Case{{20, 15}, true}, Case{{20, 45}, false}, Case{{100, 100}, true}, Case{{100, 260}, true},
                        Case{{300, 15}, false}}) {
    // The recorder accumulates, so without clearing, an earlier click or impression would be
    // counted for this point.
    adRecorder->heard.events.clear();
    tap(c.point);
    env.runUntilIdle();
    EXPECT_EQ(adRecorder->heard.events.size(), c.click ? 1u : 0u) << c.point.x << "," << c.point.y;
  }

  ASSERT_TRUE(adView->adChoicesView());
  // A 15 by 15 mark in the bottom right corner of the 390 by 300 ad view: 390 - 15 = 375 and 300 -
  // 15 = 285.
  EXPECT_EQ(adView->adChoicesView()->frame(), (ui::Rect{375, 285, 15, 15}));
  EXPECT_FALSE(adView->adChoicesView()->isHidden());
}

TEST_F(NativeAdViewTest, ScriptedEventsPlayFromRegistrationAndStopWithUnregistration) {
  AdServingScript::shared().setLoad(
      "native", AdFormat::native,
      {.handlerThread = CallbackThread::background,
       .events = {{.after = 1s, .kind = ScriptedEventKind::impression},
                  {.after = 2s, .kind = ScriptedEventKind::paidEvent, .value = {Decimal(3), "USD", 2}},
                  {.after = 3s, .kind = ScriptedEventKind::click}}});
  auto ad = load();
  Heard paid;
  ad->setPaidEventHandler([&](const AdValue& value) { paid.add(value.amount.toPlainString()); });
  // Longer than the last scripted event needs, but no view shows the ad yet, so the event clock
  // has not started.
  env.advanceBy(5s);
  EXPECT_TRUE(adRecorder->heard.events.empty());

  adView->setNativeAd(ad);
  // Reaches the impression at 1s and the paid event at 2s, counted from setNativeAd. Only the paid
  // event handler is called on the scripted background thread; the delegate's event carries no
  // thread mark.
  env.advanceBy(2s);
  EXPECT_THAT(adRecorder->heard.events, ElementsAre("impression"));
  EXPECT_THAT(paid.events, ElementsAre("3@background"));
  // Comes before the click scripted for 3s. The next second would reach it, so its absence shows
  // that unregistering cancels what is still pending.
  ad->unregisterAdView();
  env.advanceBy(1s);
  EXPECT_THAT(adRecorder->heard.events, ElementsAre("impression"));
  window->layoutIfNeeded();
  tap({20, 15});
  env.runUntilIdle();
  EXPECT_THAT(adRecorder->heard.events, ElementsAre("impression"));
  // An ad without a view also refuses a click recorded directly through the script.
  EXPECT_FALSE(AdServingScript::shared().lastServedAd("native")->recordClick());
}

TEST_F(NativeAdViewTest, AnAdLivesInOneViewAtATime) {
  auto ad = load();
  auto other = std::make_shared<NativeAdView>();
  adView->setNativeAd(ad);
  // Showing the ad in a second view takes it from the first, which loses its ad and hides its ad
  // choices mark.
  other->setNativeAd(ad);
  EXPECT_EQ(adView->nativeAd(), nullptr);
  EXPECT_TRUE(adView->adChoicesView()->isHidden());
  EXPECT_EQ(other->nativeAd(), ad);

  media->setMediaContent(ad->mediaContent());
  EXPECT_EQ(media->mediaContent(), ad->mediaContent());
  media->setMediaContent(nullptr);
  // The log also holds the load and the other asset registrations, so only the presence of these
  // calls is checked, not their order.
  EXPECT_THAT(adMobCalls(), ::testing::IsSupersetOf({std::string("MediaView.setMediaContent image"),
                                                     std::string("MediaView.setMediaContent nil"),
                                                     std::string("NativeAdView.setAssetView callToAction")}));
}

}  // namespace
}  // namespace platform::adserving
