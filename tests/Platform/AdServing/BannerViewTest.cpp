/*
 * Runs a banner through loading, showing, clicking and being replaced, with the ad server's
 * answers scripted per ad unit. A test scripts the loads, calls load on the banner, advances the
 * manual clock, and then acts on the served ad or taps the window as a user would. The delegate's
 * events collect in one ordered list, so an unexpected or misplaced callback fails the comparison
 * as surely as a lacking one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Banner/BannerView.h"
#include "Platform/AdServing/Screen/AdScreenController.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/AdServing/Scripting/ServedAd.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "tests/Platform/AdServing/AdServingTest.h"

namespace platform::adserving {
namespace {

using namespace std::chrono_literals;

using ::testing::ElementsAre;

// Writes callbacks down as short words, and failures with their code, so that a whole sequence can
// be compared at once.
struct Recorder : BannerViewDelegate {
  Heard heard;
  void bannerViewDidReceiveAd(BannerView&) override { heard.add("received"); }
  void bannerViewDidFailToReceiveAd(BannerView&, const ErrorPtr& error) override {
    heard.add("failed " + std::to_string(error->errorCode()));
  }
  void bannerViewDidRecordImpression(BannerView&) override { heard.add("impression"); }
  void bannerViewDidRecordClick(BannerView&) override { heard.add("click"); }
  void bannerViewWillPresentScreen(BannerView&) override { heard.add("willPresentScreen"); }
  void bannerViewWillDismissScreen(BannerView&) override { heard.add("willDismissScreen"); }
  void bannerViewDidDismissScreen(BannerView&) override { heard.add("didDismissScreen"); }
};

class BannerViewTest : public AdServingTest {
 protected:
  // The banner and recorder are declared below but are already built when this body runs.
  BannerViewTest() {
    banner->setAdUnitId("banner");
    banner->setDelegate(recorder);
    banner->setRootViewController(root);
    root->view()->addSubview(banner);
    // Keeps the size the banner took from its ad size, 300 x 250. Its centre is then (35 + 150,
    // 100 + 125) = (185, 225), the point the tests tap.
    banner->setFrame({{35, 100}, banner->frame().size});
  }

  std::shared_ptr<BannerView> banner = std::make_shared<BannerView>(adSizeMediumRectangle);
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(BannerViewTest, ShowsItsAdAndReportsWhatHappensToIt) {
  EXPECT_EQ(banner->frame().size, (ui::Size{300, 250}));
  EXPECT_EQ(banner->intrinsicContentSize(), (ui::Size{300, 250}));
  EXPECT_FALSE(banner->responseInfo());
  AdServingScript::shared().setLoad(
      "banner", AdFormat::banner, {.latency = 300ms, .mediationChain = {{0.3, "Pangle"}}, .servingNetwork = "Pangle"});
  std::string paid;
  banner->setPaidEventHandler([&](const AdValue& value) { paid = value.amount.toPlainString() + value.currencyCode; });

  banner->load(nullptr);
  // Exactly the scripted latency, so the load completes at the end of this step.
  env.advanceBy(300ms);
  ASSERT_THAT(recorder->heard.events, ElementsAre("received"));
  ASSERT_TRUE(banner->responseInfo());
  EXPECT_EQ(banner->responseInfo()->loadedAdNetworkResponseInfo->adSourceName, "Pangle");

  auto served = AdServingScript::shared().lastServedAd("banner");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->format(), AdFormat::banner);
  EXPECT_TRUE(served->recordImpression());
  EXPECT_TRUE(served->reportPaidEvent({Decimal(2), "KRW", 0}));
  // Lets the impression and the payment through before the tap, so that the click comes after them
  // in the list.
  env.runUntilIdle();
  // A user's tap: the click, then the ad's page over the root view controller.
  EXPECT_TRUE(window->tap({185, 225}));
  // The ad's page has to be up before it can be looked for and dismissed.
  env.runUntilIdle();
  EXPECT_TRUE(std::dynamic_pointer_cast<AdScreenController>(root->presentedViewController()));
  EXPECT_TRUE(served->dismiss());
  env.runUntilIdle();

  EXPECT_THAT(recorder->heard.events, ElementsAre("received", "impression", "click", "willPresentScreen",
                                                  "willDismissScreen", "didDismissScreen"));
  EXPECT_EQ(paid, "2KRW");
  EXPECT_EQ(root->presentedViewController(), nullptr);
  // The page is already closed, so there is nothing left to dismiss.
  EXPECT_FALSE(served->dismiss());
  EXPECT_THAT(adMobCalls(), ElementsAre("BannerView.load adUnitId=banner"));
}

TEST_F(BannerViewTest, ANewAdReplacesTheOldOneAndAFailureKeepsIt) {
  // Successive loads take these outcomes in order: a plain ad, one from Vungle, a network error,
  // and a load that does not complete.
  AdServingScript::shared().setLoads("banner", AdFormat::banner,
                                     {ScriptedLoad{}, ScriptedLoad{.servingNetwork = "Vungle"},
                                      ScriptedLoad::failing(ErrorCode::networkError), ScriptedLoad::never()});
  banner->load(nullptr);
  env.runUntilIdle();
  auto first = AdServingScript::shared().lastServedAd("banner");
  banner->load(nullptr);
  env.runUntilIdle();
  auto second = AdServingScript::shared().lastServedAd("banner");
  ASSERT_NE(first, second);
  // The replaced ad is no longer live and refuses clicks, so a late one cannot reach the delegate.
  EXPECT_FALSE(first->isLive());
  EXPECT_FALSE(first->recordClick());

  banner->load(nullptr);
  // Started while the failing load is still pending. The failure is reported all the same, and
  // this load adds no event.
  banner->load(nullptr);
  EXPECT_TRUE(env.fastForwardUntilNoTasksRemain());
  EXPECT_THAT(recorder->heard.events, ElementsAre("received", "received", "failed 2"));
  // Neither load delivered an ad, so the Vungle one stays live and the response info still
  // describes it.
  EXPECT_TRUE(second->isLive());
  EXPECT_EQ(banner->responseInfo()->loadedAdNetworkResponseInfo->adSourceName, "Vungle");
}

TEST_F(BannerViewTest, WithoutARootViewControllerAClickOpensNothing) {
  // The click is still reported, but with no controller to present over there are no screen events
  // and nothing to dismiss.
  banner->setRootViewController({});
  banner->load(nullptr);
  env.runUntilIdle();
  auto served = AdServingScript::shared().lastServedAd("banner");
  EXPECT_TRUE(served->recordClick());
  env.runUntilIdle();
  EXPECT_FALSE(served->dismiss());
  EXPECT_THAT(recorder->heard.events, ElementsAre("received", "click"));
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(BannerViewTest, ATapBeforeAnyAdIsNoClick) {
  banner->load(nullptr);
  // The load has started but no task has run yet, so the tap lands on an empty banner and is not
  // handled. The ad that arrives afterwards does not inherit it.
  EXPECT_FALSE(window->tap({185, 225}));
  env.runUntilIdle();
  EXPECT_THAT(recorder->heard.events, ElementsAre("received"));
}

}  // namespace
}  // namespace platform::adserving
