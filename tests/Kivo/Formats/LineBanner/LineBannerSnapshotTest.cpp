#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"
#include "Platform/AdServing/Scripting/ScriptedLoad.h"
#include "tests/Kivo/Formats/LineBanner/LineBannerFixture.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace kivo::testing {
namespace {

// A loaded ad in one line: the "AD" mark, the title, the divider and the call-to-action pill, on
// the background of the default configuration, assigned.
TEST_F(LineBannerTest, ALineBanner) {
  platform::adserving::ScriptedLoad load;
  load.nativeAssets.headline = "Harbour Lights: build a port town";
  load.nativeAssets.callToAction = "Play now";
  script({load});
  const auto banner = shownBanner();
  banner->setConfiguration(std::make_shared<KivoLineNativeAdConfiguration>());
  ASSERT_EQ(heard, std::vector<std::string>{"loaded"});
  EXPECT_TRUE(platform::ui::matchesSnapshot(*banner, KIVO_LINE_BANNER_SNAPSHOT_DIR, "line_banner"));
}

}  // namespace
}  // namespace kivo::testing
