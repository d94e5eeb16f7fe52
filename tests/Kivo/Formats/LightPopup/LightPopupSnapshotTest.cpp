#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Graphics/Color.h"
#include "Platform/UI/Graphics/Font.h"
#include "tests/Kivo/Formats/LightPopup/LightPopupFixture.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace kivo::testing {
namespace {

namespace ui = platform::ui;

class LightPopupSnapshotTest : public LightPopupTest {
 protected:
  // The popup of `load`'s ad, shown from the host and laid out.
  void showPopupOf(const platform::adserving::ScriptedLoad& load) {
    script({load});
    const auto ad = loadedAd();
    ASSERT_TRUE(ad);
    ad->show(host);
    env.runUntilIdle();
    ASSERT_EQ(heard, std::vector<std::string>{"shown lightPopup native-1"});
    window->layoutIfNeeded();
  }
};

// The popup over a host's screen: the card with the square media and its "AD" mark, the icon, two
// lines of title and body and the red call-to-action bar, on the dimmed, blurred screen, with the
// close button near the bottom.
TEST_F(LightPopupSnapshotTest, ALightPopupCardOverItsBlurredBackdrop) {
  const auto screen = host->view();
  screen->setBackgroundColor(ui::Color::white());
  for (int i = 0; i < 8; ++i) {
    auto row = std::make_shared<ui::Label>(ui::Rect{16, 60.0 + 96 * i, 358, 80});
    row->setText("Today's story " + std::to_string(i + 1));
    row->setFont(ui::Font::boldSystemFont(22));
    row->setTextColor(ui::Color::white());
    row->setBackgroundColor(i % 2 ? ui::Color::systemBlue() : ui::Color::fromRgb255(255, 149, 0));
    screen->addSubview(row);
  }
  platform::adserving::ScriptedLoad load;
  load.nativeAssets.headline = "Harbour Lights: build a port town and trade with every coast";
  load.nativeAssets.body = "Light up the night, fill the docks and become the richest harbour master of the sea.";
  load.nativeAssets.callToAction = "Play now";
  load.nativeAssets.media = platform::adserving::NativeAssets::Media{.aspectRatio = 1.0};
  showPopupOf(load);
  EXPECT_TRUE(ui::matchesSnapshot(*window, KIVO_LIGHT_POPUP_SNAPSHOT_DIR, "light_popup_card"));
}

// An ad without a call to action keeps the card's bar, empty.
TEST_F(LightPopupSnapshotTest, ALightPopupCardWithoutACallToAction) {
  platform::adserving::ScriptedLoad load;
  load.nativeAssets.headline = "Harbour Lights";
  load.nativeAssets.body = "Build a port town and trade with every coast.";
  load.nativeAssets.callToAction = std::nullopt;
  load.nativeAssets.media = platform::adserving::NativeAssets::Media{.aspectRatio = 1.0};
  showPopupOf(load);
  EXPECT_TRUE(ui::matchesSnapshot(*window, KIVO_LIGHT_POPUP_SNAPSHOT_DIR, "light_popup_card_without_call_to_action"));
}

}  // namespace
}  // namespace kivo::testing
