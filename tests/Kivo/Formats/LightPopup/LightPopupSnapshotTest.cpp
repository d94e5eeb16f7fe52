#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"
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
  // The host's screen: rows of alternating colour, each with its line of text followed by its number.
  void paintScreen(const std::string& rowText) {
    const auto screen = host->view();
    screen->setBackgroundColor(ui::Color::white());
    for (std::size_t i = 0; i < 8; ++i) {
      auto row = std::make_shared<ui::Label>(ui::Rect{16, 60.0 + 96 * double(i), 358, 80});
      row->setText(rowText + " " + std::to_string(i + 1));
      row->setFont(ui::Font::boldSystemFont(22));
      row->setTextColor(ui::Color::white());
      row->setBackgroundColor(i % 2 ? ui::Color::systemBlue() : ui::Color::fromRgb255(255, 149, 0));
      screen->addSubview(row);
    }
  }

  // Shows a popup of an ad with these texts (no call to action when null) and square media over the
  // screen, with the configuration when one is given.
  ::testing::AssertionResult showMatchesSnapshot(const char* headline, const char* body, const char* callToAction,
                                                 const char* name,
                                                 std::shared_ptr<KivoLightPopupConfiguration> configuration = {}) {
    platform::adserving::ScriptedLoad load;
    load.nativeAssets.headline = headline;
    load.nativeAssets.body = body;
    load.nativeAssets.callToAction = callToAction ? std::optional<std::string>(callToAction) : std::nullopt;
    load.nativeAssets.media = platform::adserving::NativeAssets::Media{.aspectRatio = 1.0};
    script({load});
    const auto ad = loadedAd();
    if (!ad) return ::testing::AssertionFailure() << "no popup loaded";
    if (configuration) ad->setConfiguration(std::move(configuration));
    ad->show(host);
    env.runUntilIdle();
    if (heard != std::vector<std::string>{"shown lightPopup native-1"}) {
      return ::testing::AssertionFailure() << "not shown";
    }
    window->layoutIfNeeded();
    return ui::matchesSnapshot(*window, KIVO_LIGHT_POPUP_SNAPSHOT_DIR, name);
  }
};

// The popup over a host's screen: the card with the square media and its "AD" mark, the icon, two
// lines of title and body and the red call-to-action bar, on the dimmed, blurred screen, with the
// close button near the bottom.
TEST_F(LightPopupSnapshotTest, ALightPopupCardOverItsBlurredBackdrop) {
  paintScreen("Today's story");
  EXPECT_TRUE(
      showMatchesSnapshot("Harbour Lights: build a port town and trade with every coast",
                          "Light up the night, fill the docks and become the richest harbour master of the sea.",
                          "Play now", "light_popup_card"));
}

// A host in Korean: its close title and the ad's texts draw in Hangul glyphs, not as missing-glyph
// boxes.
TEST_F(LightPopupSnapshotTest, KoreanTextDrawsInHangul) {
  paintScreen("오늘의 이야기");
  auto configuration = std::make_shared<KivoLightPopupConfiguration>();
  configuration->closeButtonText = "닫기";
  EXPECT_TRUE(showMatchesSnapshot("항구의 불빛: 항구 마을을 세우고 모든 해안과 교역하세요",
                                  "밤을 밝히고 부두를 채워 바다에서 가장 부유한 항구의 주인이 되어 보세요.",
                                  "지금 플레이", "light_popup_card_korean", configuration));
}

// An ad without a call to action keeps the card's bar, empty.
TEST_F(LightPopupSnapshotTest, ALightPopupCardWithoutACallToAction) {
  EXPECT_TRUE(showMatchesSnapshot("Harbour Lights", "Build a port town and trade with every coast.", nullptr,
                                  "light_popup_card_without_call_to_action"));
}

}  // namespace
}  // namespace kivo::testing
