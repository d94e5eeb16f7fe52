#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"
#include "Kivo/Telemetry/Internal/CheckpointMetadata.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/UI/Controls/BlurEffectView.h"
#include "Platform/UI/Controls/ControlState.h"
#include "Platform/UI/Graphics/Color.h"
#include "tests/Kivo/Formats/LightPopup/LightPopupFixture.h"
#include "tests/Kivo/Formats/LightPopup/OtherCodeDismissals.h"
#include "tests/Support/MarkerPayload.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;
using platform::adserving::ScriptedLoad;
using platform::ui::Color;
using platform::ui::Rect;
namespace ui = platform::ui;

constexpr const char* kAdShowFlag = "kivo_crash_ad_show_crash.flag";
const std::string kShown = "shown lightPopup native-1";
const std::string kDismissed = "dismissed lightPopup native-1";

// Presentations and dismissals take 0.3 s.
class LightPopupShowTest : public LightPopupTest {
 protected:
  LightPopupShowTest() { window->setTransitionDuration(0.3); }

  // Loaded, shown and on screen.
  std::shared_ptr<KivoLightPopupAd> shownAd() {
    auto ad = loadedAd();
    ad->show(host);
    env.advanceBy(300ms);
    env.runUntilIdle();
    return ad;
  }
  bool onScreen(const KivoLightPopupAd& ad) const { return popup(ad)->view()->window() == window; }
};

TEST_F(LightPopupShowTest, APopupShowsOverTheWholeScreenAndDismissesItselfSixSecondsAfterItAppeared) {
  const auto ad = loadedAd();
  ad->show(host);
  // The show marker lasts until the presentation completes.
  const auto marker = markerPayload<CheckpointMetadata::AdShowCrash>(markerFile(kAdShowFlag));
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->adFormat, "light_poup");
  EXPECT_EQ(marker->adUnitId, "native-1");
  EXPECT_FALSE(marker->latency);
  EXPECT_FALSE(marker->adNetwork);
  EXPECT_EQ(popup(*ad)->modalPresentationStyle(), ui::ModalPresentationStyle::overFullScreen);
  EXPECT_EQ(popup(*ad)->modalTransitionStyle(), ui::ModalTransitionStyle::crossDissolve);
  EXPECT_EQ(heard, std::vector<std::string>{});

  env.advanceBy(300ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{kShown});
  EXPECT_FALSE(std::filesystem::exists(markerFile(kAdShowFlag)));
  EXPECT_EQ(frameInWindow(*popup(*ad)->view()), window->bounds());
  EXPECT_EQ(frameInWindow(*popup(*ad)->backgroundView()), window->bounds());
  EXPECT_EQ(frameInWindow(*popup(*ad)->contentView()), window->bounds());
  // Over the screen, not in place of it.
  EXPECT_EQ(host->view()->window(), window);

  env.advanceBy(5900ms);
  EXPECT_EQ(heard, std::vector<std::string>{kShown});
  env.advanceBy(100ms);
  env.runUntilIdle();
  env.advanceBy(300ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{kShown, kDismissed}));
  EXPECT_FALSE(onScreen(*ad));
  EXPECT_FALSE(host->presentedViewController());

  // Once dismissed it can be shown again, with its own timer.
  ad->show(host);
  env.advanceBy(300ms);
  env.runUntilIdle();
  env.advanceBy(6300ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{kShown, kDismissed, kShown, kDismissed}));
}

TEST_F(LightPopupShowTest, WhileThePopupPresentsAPageItStaysUpInStepsOfThreeSeconds) {
  const auto ad = shownAd();
  heard.clear();
  auto page = std::make_shared<ui::ViewController>();
  popup(*ad)->present(page, false);
  env.runUntilIdle();

  env.advanceBy(6s);
  env.advanceBy(3s);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{});
  EXPECT_TRUE(popup(*ad)->isDismissTimerRunning());
  page->dismiss(false);
  env.runUntilIdle();
  // Up again at 12 s: the next firing closes it.
  env.advanceBy(3s);
  env.runUntilIdle();
  env.advanceBy(300ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{kDismissed});
  EXPECT_FALSE(onScreen(*ad));
}

TEST_F(LightPopupShowTest, TheCloseButtonDismissesAtOnceAndADoubleTapDismissesOnce) {
  const auto ad = shownAd();
  heard.clear();
  const auto close = centreInWindow(*popup(*ad)->closeButton());
  EXPECT_TRUE(window->tap(close));
  EXPECT_FALSE(popup(*ad)->isDismissTimerRunning());
  EXPECT_TRUE(window->tap(close));
  env.runUntilIdle();
  EXPECT_TRUE(window->tap(close)) << "still on screen while it fades";
  env.advanceBy(300ms);
  env.runUntilIdle();
  env.advanceBy(10s);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{kDismissed});
  EXPECT_FALSE(onScreen(*ad));
}

// Other code than the popup's own dismissal takes it off the screen: the showing ends there, once.
TEST_F(LightPopupShowTest, APopupDismissedByOtherCodeEndsItsShowingOnceAndCanBeShownAgain) {
  for (const auto& c : kOtherCodeDismissals) {
    SCOPED_TRACE(c.name);
    const auto ad = loadedAd();
    ad->show(host);
    env.advanceBy(c.after);
    host->dismiss(c.animated);
    env.advanceBy(300ms);
    env.runUntilIdle();
    EXPECT_FALSE(onScreen(*ad));
    EXPECT_FALSE(popup(*ad)->isDismissTimerRunning());
    EXPECT_FALSE(std::filesystem::exists(markerFile(kAdShowFlag)));
    env.advanceBy(10s);
    env.runUntilIdle();
    const auto expected =
        c.shownFirst ? std::vector<std::string>{kShown, kDismissed} : std::vector<std::string>{kDismissed};
    EXPECT_EQ(heard, expected);

    heard.clear();
    ad->show(host);
    env.advanceBy(300ms);
    env.runUntilIdle();
    EXPECT_TRUE(onScreen(*ad));
    env.advanceBy(6300ms);
    env.runUntilIdle();
    EXPECT_EQ(heard, (std::vector<std::string>{kShown, kDismissed}));
  }
}

// Close tapped while the popup still fades in: that showing's timer must not close the next one.
TEST_F(LightPopupShowTest, EachShowingHasItsOwnTimerWhichEndsWithIt) {
  const auto ad = loadedAd();
  ad->show(host);
  env.advanceBy(100ms);
  EXPECT_TRUE(window->tap(centreInWindow(*popup(*ad)->closeButton())));
  env.advanceBy(400ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{kShown, kDismissed}));
  EXPECT_FALSE(popup(*ad)->isDismissTimerRunning());

  heard.clear();
  env.advanceBy(5500ms);
  ad->show(host);
  env.advanceBy(300ms);
  env.runUntilIdle();
  env.advanceBy(5900ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{kShown}) << "up for 6 seconds after its own presentation";
  EXPECT_TRUE(onScreen(*ad));
  env.advanceBy(100ms);
  env.advanceBy(300ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{kShown, kDismissed}));
}

TEST_F(LightPopupShowTest, APopupThatCannotBeShownSaysSoAndLeavesNoShowMarker) {
  const auto shown = shownAd();
  const auto other = loadedAd();
  struct Case {
    const char* name;
    std::shared_ptr<KivoLightPopupAd> ad;
    std::shared_ptr<ui::ViewController> from;
    std::string expected;
  };
  const Case cases[] = {
      {"already on screen", shown, host, "failed to show lightPopup native-1: The light popup is already shown"},
      {"from a controller that presents another", other, host,
       "failed to show lightPopup native-1: The view controller cannot present the light popup"},
      {"from a controller outside any window", other, std::make_shared<ui::ViewController>(),
       "failed to show lightPopup native-1: The view controller cannot present the light popup"},
      {"from nothing", other, nullptr,
       "failed to show lightPopup native-1: The view controller cannot present the light popup"},
  };
  for (const auto& c : cases) {
    heard.clear();
    c.ad->show(c.from);
    EXPECT_FALSE(std::filesystem::exists(markerFile(kAdShowFlag))) << c.name;
    env.advanceBy(300ms);
    env.runUntilIdle();
    EXPECT_EQ(heard, std::vector<std::string>{c.expected}) << c.name;
  }
  EXPECT_EQ(host->presentedViewController(), popup(*shown));
  EXPECT_FALSE(onScreen(*other));
}

TEST_F(LightPopupShowTest, EveryTapOutsideTheCloseButtonIsAClickTheBackdropIncluded) {
  const auto ad = shownAd();
  heard.clear();
  const auto card = frameInWindow(*popup(*ad)->contentView()->containerView());
  const ui::Point taps[] = {
      {card.midX(), card.midY()},       // the card
      {card.midX(), card.minY() - 10},  // the backdrop above it
      {5, card.midY()},                 // beside it
      {5, 5},                           // a corner of the screen, under the status bar
      {385, 839},                       // under the home indicator
  };
  for (const auto& tap : taps) EXPECT_TRUE(window->tap(tap)) << tap.x << ", " << tap.y;
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>(std::size(taps), "clicked lightPopup native-1 timed"));
  EXPECT_TRUE(onScreen(*ad));

  heard.clear();
  EXPECT_TRUE(window->tap(centreInWindow(*popup(*ad)->closeButton())));
  env.advanceBy(300ms);
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{kDismissed}) << "the close button is no click";
}

TEST_F(LightPopupShowTest, TheCardFramesTheAdInTheMiddleWithTheCloseButtonAboveTheHomeIndicator) {
  const auto ad = shownAd();
  const auto& card = *popup(*ad)->contentView();
  const Rect container = frameInWindow(*card.containerView());
  const Rect media = frameInWindow(*card.internalMediaContentView());
  const Rect mark = frameInWindow(*card.adMarkLabel());
  const Rect icon = frameInWindow(*card.internalIconImageView());
  const Rect title = frameInWindow(*card.internalTitleLabel());
  const Rect bar = frameInWindow(*card.fakeCTALabel());
  EXPECT_NEAR(container.minX(), 20, 0.01);
  EXPECT_NEAR(container.maxX(), 370, 0.01);
  EXPECT_NEAR(container.midY(), 422, 0.5);
  EXPECT_EQ(media, (Rect{40, container.minY() + 20, 310, 310}));
  EXPECT_EQ(mark, (Rect{40, media.minY(), 36, 24}));
  EXPECT_EQ(icon, (Rect{40, media.maxY() + 20, 40, 40}));
  EXPECT_NEAR(title.minX(), 92, 0.01);
  EXPECT_EQ(card.internalTitleLabel()->numberOfLines(), 2);
  EXPECT_EQ(card.internalBodyLabel()->numberOfLines(), 2);
  EXPECT_NEAR(bar.height(), 52, 0.01);
  EXPECT_NEAR(bar.maxY(), container.maxY() - 20, 0.01);
  EXPECT_EQ(card.fakeCTALabel()->text(), "Install");
  EXPECT_EQ(frameInWindow(*card.internalCallToActionButton()), window->bounds());

  const auto& backdrop = popup(*ad)->backgroundView();
  ASSERT_EQ(backdrop->subviews().size(), 1u);
  const auto blur = std::dynamic_pointer_cast<ui::BlurEffectView>(backdrop->subviews()[0]);
  ASSERT_TRUE(blur);
  EXPECT_EQ(blur->style(), 6);
  EXPECT_EQ(frameInWindow(*blur), window->bounds());

  // Centred, 120 by 52, 8 above the safe area's bottom, in either orientation.
  EXPECT_EQ(frameInWindow(*popup(*ad)->closeButton()), (Rect{135, 844 - 34 - 8 - 52, 120, 52}));
  window->setFrame(Rect{0, 0, 844, 390});
  window->setWindowSafeAreaInsets(ui::EdgeInsets{0, 47, 21, 47});
  popup(*ad)->view()->setFrame(window->bounds());
  window->layoutIfNeeded();
  EXPECT_EQ(frameInWindow(*popup(*ad)->closeButton()), (Rect{362, 390 - 21 - 8 - 52, 120, 52}));
}

TEST_F(LightPopupShowTest, AnAdWithoutACallToActionKeepsItsEmptyBarAndTakesNoTaps) {
  ScriptedLoad load;
  load.nativeAssets.callToAction = std::nullopt;
  script({load});
  const auto ad = shownAd();
  heard.clear();
  const auto& card = *popup(*ad)->contentView();
  EXPECT_FALSE(card.fakeCTALabel()->isHidden());
  EXPECT_EQ(card.fakeCTALabel()->text(), "");
  EXPECT_NEAR(frameInWindow(*card.fakeCTALabel()).height(), 52, 0.01);
  EXPECT_EQ(card.fakeCTALabel()->backgroundColor(), Color::systemRed());
  EXPECT_TRUE(card.internalCallToActionButton()->isHidden());
  window->tap(centreInWindow(*card.fakeCTALabel()));
  window->tap(ui::Point{5, 5});
  env.runUntilIdle();
  EXPECT_EQ(heard, std::vector<std::string>{});
}

TEST_F(LightPopupShowTest, AnAssignedConfigurationRestylesCardAndCloseButtonAtOnceAndAnEditOnlyOnceAssignedAgain) {
  const auto ad = shownAd();
  const auto& controller = *popup(*ad);
  const auto& card = *controller.contentView();
  EXPECT_EQ(card.containerView()->layer().borderColor, Color::fromRgb255(0x3E, 0x43, 0x4F));
  EXPECT_EQ(controller.backgroundView()->backgroundColor(), Color::fromRgb255(0x12, 0x14, 0x16, 0.3));
  EXPECT_EQ(card.fakeCTALabel()->backgroundColor(), Color::systemRed());

  auto configuration = std::make_shared<KivoLightPopupConfiguration>();
  configuration->backgroundColor = Color::fromRgb255(1, 1, 1);
  configuration->cardViewBackgroundColor = Color::fromRgb255(2, 2, 2);
  configuration->adMarkLabelTextColor = Color::fromRgb255(3, 3, 3);
  configuration->adMarkLabelBackgroundColor = Color::fromRgb255(4, 4, 4);
  configuration->closeButtonText = "닫기";
  configuration->closeButtonTextColor = Color::fromRgb255(5, 5, 5);
  configuration->titleTextColor = Color::fromRgb255(6, 6, 6);
  configuration->bodyTextColor = Color::fromRgb255(7, 7, 7);
  configuration->ctaButtonTextColor = Color::fromRgb255(8, 8, 8);
  configuration->ctaButtonBackgroundColor = Color::fromRgb255(9, 9, 9);
  ad->setConfiguration(configuration);
  EXPECT_EQ(ad->configuration(), configuration);
  EXPECT_EQ(card.configuration(), configuration);
  EXPECT_EQ(card.backgroundColor(), Color::fromRgb255(1, 1, 1));
  EXPECT_EQ(card.containerView()->backgroundColor(), Color::fromRgb255(2, 2, 2));
  EXPECT_EQ(card.adMarkLabel()->textColor(), Color::fromRgb255(3, 3, 3));
  EXPECT_EQ(card.adMarkLabel()->backgroundColor(), Color::fromRgb255(4, 4, 4));
  EXPECT_EQ(controller.closeButton()->title(ui::ControlState::normal), "닫기");
  EXPECT_EQ(controller.closeButton()->titleColor(ui::ControlState::normal), Color::fromRgb255(5, 5, 5));
  EXPECT_EQ(controller.closeButton()->tintColor(), Color::fromRgb255(5, 5, 5));
  EXPECT_EQ(card.internalTitleLabel()->textColor(), Color::fromRgb255(6, 6, 6));
  EXPECT_EQ(card.internalBodyLabel()->textColor(), Color::fromRgb255(7, 7, 7));
  EXPECT_EQ(card.fakeCTALabel()->textColor(), Color::fromRgb255(8, 8, 8));
  EXPECT_EQ(card.fakeCTALabel()->backgroundColor(), Color::fromRgb255(9, 9, 9));

  // An edit of the configuration the ad holds shows once it is assigned again.
  configuration->ctaButtonBackgroundColor = Color::fromRgb255(10, 10, 10);
  configuration->closeButtonText = "Close";
  EXPECT_EQ(card.fakeCTALabel()->backgroundColor(), Color::fromRgb255(9, 9, 9));
  EXPECT_EQ(controller.closeButton()->title(ui::ControlState::normal), "닫기");
  ad->setConfiguration(ad->configuration());
  EXPECT_EQ(card.fakeCTALabel()->backgroundColor(), Color::fromRgb255(10, 10, 10));
  EXPECT_EQ(controller.closeButton()->title(ui::ControlState::normal), "Close");
}

}  // namespace
}  // namespace kivo::testing
