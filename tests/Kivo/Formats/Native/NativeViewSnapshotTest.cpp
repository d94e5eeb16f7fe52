#include <gtest/gtest.h>

#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "Platform/UI/Graphics/Color.h"
#include "tests/Kivo/Formats/Native/NativeViewFixture.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace kivo::testing {
namespace {

// A loaded ad in a host's card: the icon and title with the advertiser, two lines of body, the
// media, the call to action, and the AdChoices icon in the bottom-right corner.
TEST_F(NativeViewTest, ARenderedAdInTheHostsViews) {
  platform::adserving::ScriptedLoad load;
  load.nativeAssets.headline = "Harbour Lights";
  load.nativeAssets.advertiser = "Kivo Games";
  load.nativeAssets.body = "Build a port town, trade with ships from every coast and light up the night.";
  load.nativeAssets.callToAction = "Play now";
  load.nativeAssets.media = platform::adserving::NativeAssets::Media{.aspectRatio = 2.0};
  script({load});
  auto [view, assets] = loadedView();
  view->setBackgroundColor(platform::ui::Color::white());
  view->layer().cornerRadius = 12;
  view->layer().borderWidth = 1;
  view->layer().borderColor = platform::ui::Color::systemGray3();
  ASSERT_EQ(heard, std::vector<std::string>{"loaded native-1 in 0 ms"});
  EXPECT_TRUE(platform::ui::matchesSnapshot(*view, KIVO_NATIVE_SNAPSHOT_DIR, "native_view_with_host_assets"));
}

}  // namespace
}  // namespace kivo::testing
