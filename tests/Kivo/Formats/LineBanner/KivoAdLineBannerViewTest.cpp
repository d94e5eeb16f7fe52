/*
 * Checks the one-line native banner as a user meets it: its layout, the parts hidden for absent
 * assets, its tap area and its colours. A test that depends on the ad's content fills a
 * ScriptedLoad and hands it to script() before shownBanner(), because that call creates the banner
 * and runs the environment through the load. The parts are then reached through the internal
 * accessor and measured in the banner's own coordinates. What the banner reports collects in the
 * fixture's heard list, which the tap check empties first so that it sees clicks alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/UI/Controls/ControlState.h"
#include "Platform/UI/Graphics/Color.h"
#include "tests/Kivo/Formats/LineBanner/LineBannerFixture.h"

namespace kivo::testing {
namespace {

using platform::adserving::ScriptedLoad;
using platform::ui::Color;
namespace ui = platform::ui;

TEST_F(LineBannerTest, AnAdShowsAsOneCentredLineOfMarkTitleDividerAndPill) {
  ScriptedLoad load;
  load.nativeAssets.headline = "Harbour Lights";
  load.nativeAssets.callToAction = "Play";
  script({load});
  const auto banner = shownBanner();
  ASSERT_EQ(heard, std::vector<std::string>{"loaded"});

  const auto& stack = Parts::textStackView(*banner);
  // Comparing the whole list fixes the order of the parts and also that nothing else is arranged
  // in the line.
  const std::vector<std::shared_ptr<ui::View>> arranged = {Parts::adMarkButton(*banner), Parts::titleLabel(*banner),
                                                           Parts::dividerView(*banner), Parts::fakeCTALabel(*banner)};
  EXPECT_EQ(stack->arrangedSubviews(), arranged);
  EXPECT_EQ(Parts::titleLabel(*banner)->text(), "Harbour Lights");
  EXPECT_EQ(Parts::fakeCTALabel(*banner)->text(), "Play");

  const ui::Rect mark = frameIn(*arranged[0], *banner);
  const ui::Rect title = frameIn(*arranged[1], *banner);
  const ui::Rect divider = frameIn(*arranged[2], *banner);
  const ui::Rect pill = frameIn(*arranged[3], *banner);
  const ui::Rect line = frameIn(*stack, *banner);
  EXPECT_DOUBLE_EQ(mark.width(), 30);
  EXPECT_DOUBLE_EQ(divider.width(), 1);
  EXPECT_DOUBLE_EQ(divider.height(), 12);
  // The gaps are uneven: 4 on both sides of the title, but 10 between the divider and the pill.
  EXPECT_NEAR(title.minX() - mark.maxX(), 4, 0.01);
  EXPECT_NEAR(divider.minX() - title.maxX(), 4, 0.01);
  EXPECT_NEAR(pill.minX() - divider.maxX(), 10, 0.01);
  // The pill is its text plus 16 by 8.
  const auto plain = std::make_shared<ui::Label>();
  // A plain label with the same font and text measures the bare text, so the expected pill size
  // follows the font instead of being written down as a number.
  plain->setFont(Parts::fakeCTALabel(*banner)->font());
  plain->setText("Play");
  const ui::Size text = plain->intrinsicContentSize();
  EXPECT_EQ(Parts::fakeCTALabel(*banner)->intrinsicContentSize(), (ui::Size{text.width + 16, text.height + 8}));
  EXPECT_NEAR(pill.height(), text.height + 8, 0.01);
  // The banner is 50 high, so 25 is its middle; the parts differ in height but share that centre
  // line.
  for (const auto& rect : {mark, title, divider, pill}) EXPECT_NEAR(rect.midY(), 25, 0.5);
  // Half of the width 360 is 180. The limits below keep a margin of 20 at each end: 20 on the
  // left, 360 - 20 = 340 on the right.
  EXPECT_NEAR(line.midX(), 180, 0.5);
  EXPECT_GE(line.minX(), 20);
  EXPECT_LE(line.maxX(), 340);
  // The invisible call-to-action button covers the whole banner, so a tap anywhere is a click.
  EXPECT_EQ(frameIn(*Parts::callToActionButton(*banner), *banner), (ui::Rect{0, 0, 360, 50}));
  EXPECT_EQ(Parts::callToActionButton(*banner)->alpha(), 0);
  heard.clear();
  // Taps are in window coordinates and the banner starts at (15, 100), so these points lie 3
  // inside its top left and bottom right corners, well away from the pill.
  EXPECT_TRUE(window->tap(ui::Point{15 + 3, 100 + 3}));
  EXPECT_TRUE(window->tap(ui::Point{15 + 357, 100 + 47}));
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "clicked"}));
}

// With both texts too long the line grows to the margins, from 20 to 340, and stops there. The
// title stays on one line, while the pill may shrink its font to 30 percent.
TEST_F(LineBannerTest, LongTextsStayInsideTheMarginsOnOneLine) {
  ScriptedLoad load;
  load.nativeAssets.headline = "A very long title that would never fit into one line of a small banner at all";
  load.nativeAssets.callToAction = "Download the whole thing now, for free, today";
  script({load});
  const auto banner = shownBanner();
  const ui::Rect line = frameIn(*Parts::textStackView(*banner), *banner);
  EXPECT_NEAR(line.minX(), 20, 0.5);
  EXPECT_NEAR(line.maxX(), 340, 0.5);
  EXPECT_EQ(Parts::titleLabel(*banner)->numberOfLines(), 1);
  EXPECT_TRUE(Parts::fakeCTALabel(*banner)->adjustsFontSizeToFitWidth());
  EXPECT_DOUBLE_EQ(Parts::fakeCTALabel(*banner)->minimumScaleFactor(), 0.3);
}

// The title hides alone, but the divider, the pill and the click button depend together on the
// call to action. Without one, the button that takes the taps is hidden too.
TEST_F(LineBannerTest, AbsentAssetsHideTheirPartsOfTheLine) {
  struct Case {
    const char* name;
    std::optional<std::string> headline;
    std::optional<std::string> callToAction;
    bool titleHidden;
    bool pillDividerAndButtonHidden;
  };
  const Case cases[] = {
      {"both", "Title", "Open", false, false},
      {"no call to action", "Title", std::nullopt, false, true},
      {"no title", std::nullopt, "Open", true, false},
  };
  for (const auto& c : cases) {
    ScriptedLoad load;
    load.nativeAssets.headline = c.headline;
    load.nativeAssets.callToAction = c.callToAction;
    script({load});
    const auto banner = shownBanner();
    EXPECT_EQ(Parts::titleLabel(*banner)->isHidden(), c.titleHidden) << c.name;
    EXPECT_EQ(Parts::fakeCTALabel(*banner)->isHidden(), c.pillDividerAndButtonHidden) << c.name;
    EXPECT_EQ(Parts::dividerView(*banner)->isHidden(), c.pillDividerAndButtonHidden) << c.name;
    EXPECT_EQ(Parts::callToActionButton(*banner)->isHidden(), c.pillDividerAndButtonHidden) << c.name;
    EXPECT_FALSE(Parts::adMarkButton(*banner)->isHidden()) << c.name;
    // A hidden part must not leave a hole that pushes the rest off centre.
    EXPECT_NEAR(frameIn(*Parts::textStackView(*banner), *banner).midX(), 180, 0.5) << c.name;
    // The cases share one window, so each banner leaves it before the next is added at the same
    // place.
    banner->removeFromSuperview();
  }
}

// An unset background is nullopt, not the default colour, until a configuration is assigned; even
// one left at its defaults then paints it.
TEST_F(LineBannerTest, ANewBannerHasNoBackgroundOfItsOwnUntilAConfigurationIsAssigned) {
  const auto banner = shownBanner();
  EXPECT_EQ(banner->backgroundColor(), std::nullopt);
  // Its parts take the default colours when they are made.
  EXPECT_EQ(Parts::adMarkButton(*banner)->titleColor(ui::ControlState::normal), Color::label());
  EXPECT_EQ(Parts::adMarkButton(*banner)->backgroundColor(), Color::systemGray3().withAlphaComponent(0.3));
  EXPECT_EQ(Parts::titleLabel(*banner)->textColor(), Color::label());
  EXPECT_EQ(Parts::fakeCTALabel(*banner)->textColor(), Color::label());
  EXPECT_EQ(Parts::fakeCTALabel(*banner)->backgroundColor(),
            Color::secondarySystemBackground().withAlphaComponent(0.5));

  banner->setConfiguration(std::make_shared<KivoLineNativeAdConfiguration>());
  EXPECT_EQ(banner->backgroundColor(), Color::systemBackground());
}

// The banner copies the colours to its parts when a configuration is assigned and does not watch
// the object afterwards.
TEST_F(LineBannerTest, AnAssignedConfigurationShowsAtOnceAndAnEditInPlaceOnlyOnceAssignedAgain) {
  const auto banner = shownBanner();
  using Config = KivoLineNativeAdConfiguration;
  struct Case {
    const char* name;
    // Takes the configuration as its first argument, which lets the table name the setters
    // themselves.
    std::function<void(Config&, const Color&)> set;
    // Reads the live part at each call, so one entry serves before and after an edit.
    std::function<std::optional<Color>()> shown;
  };
  // The lambdas in the table capture these by reference, so they have to be declared before it and
  // outlive it.
  const auto mark = Parts::adMarkButton(*banner);
  const auto title = Parts::titleLabel(*banner);
  const auto pill = Parts::fakeCTALabel(*banner);
  const Case cases[] = {
      {"background", &Config::setBackgroundColor, [&] { return banner->backgroundColor(); }},
      {"mark text", &Config::setAdMarkTextColor, [&] { return mark->titleColor(ui::ControlState::normal); }},
      {"mark background", &Config::setAdMarkBackgroundColor, [&] { return mark->backgroundColor(); }},
      {"title", &Config::setTitleTextColor, [&] { return title->textColor(); }},
      {"pill text", &Config::setCtaTextColor, [&] { return pill->textColor(); }},
      {"pill background", &Config::setCtaBackgroundColor, [&] { return pill->backgroundColor(); }},
  };
  const Color assigned = Color::fromRgb255(10, 20, 30);
  const Color edited = Color::fromRgb255(200, 100, 50);
  for (const auto& c : cases) {
    auto configuration = std::make_shared<Config>();
    c.set(*configuration, assigned);
    banner->setConfiguration(configuration);
    EXPECT_EQ(c.shown(), assigned) << c.name << " assigned";
    // The edit goes through the getter and shows after reassignment, so the getter must give
    // access to the stored configuration; a fresh copy on each call would lose the edit.
    c.set(*banner->configuration(), edited);
    EXPECT_EQ(c.shown(), assigned) << c.name << " edited in place";
    banner->setConfiguration(banner->configuration());
    EXPECT_EQ(c.shown(), edited) << c.name << " assigned again";
  }
}

}  // namespace
}  // namespace kivo::testing
