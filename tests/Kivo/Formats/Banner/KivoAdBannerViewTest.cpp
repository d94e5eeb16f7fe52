#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Kivo/Formats/Banner/KivoAdBannerView.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/UI/Views/LayoutConstraint.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Kivo/Core/StartUpFixture.h"

namespace kivo::testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* kBannerAppInfo =
    R"({"feeRate":0.3,"adUnits":[{"kivoAdUnitId":"banner-1","mediationAdUnitId":"ca-app-pub-1/banner",)"
    R"("name":"Banner","type":"banner","refreshInterval":45}]})";

class KivoAdBannerViewTest : public StartUpFixture {
 protected:
  std::vector<std::string> bannerLoads() const {
    std::vector<std::string> loads;
    for (const auto& call : platform::adnetworks::NetworkCallLog::shared().callsTo("AdMob")) {
      if (call.call == "BannerView.load") loads.push_back(call.value);
    }
    return loads;
  }
};

// The view a host makes before it starts the SDK: its set-up times out while nobody sees it, and
// it starts again, and loads, once the view is shown after the start-up.
TEST_F(KivoAdBannerViewTest, ABannerMadeBeforeStartUpLoadsOnceShownAfterIt) {
  std::ofstream(root.path() / "app-info.json") << kBannerAppInfo;
  installHostApp(configurationJson(R"(,"apsSlotUUIDs":[{"type":"banner","uuid":"slot-b"}])"));
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 390, 844});
  auto view = KivoAdBannerView::make({"banner-1", std::nullopt}, KivoAdBannerSize::banner, true);
  std::vector<std::string> heard;
  view->listener().onAdLoadSuccess = [&](const KivoAdUnit& unit, const std::optional<KivoAdInfo>&) {
    heard.push_back("success " + unit.unitId);
  };
  view->listener().onAdLoadFail = [&](const KivoErrorPtr& error) { heard.push_back("fail " + error->message()); };

  env.advanceBy(3s);
  EXPECT_EQ(heard, std::vector<std::string>{"fail Timeout occurred"});
  ASSERT_EQ(startSdk(), std::optional<KivoErrorPtr>(nullptr));
  EXPECT_EQ(heard.size(), 1u) << "no retry for a view nobody saw";

  view->setFrame(platform::ui::Rect{35, 100, 320, 50});  // where the host pins it
  window->addSubview(view);
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  platform::ui::LayoutConstraint::activate({view->centerXAnchor().constraintEqualTo(window->centerXAnchor()),
                                            view->topAnchor().constraintEqualTo(window->topAnchor(), 100)});
  env.runUntilIdle();
  EXPECT_EQ(heard, (std::vector<std::string>{"fail Timeout occurred", "success banner-1"}));
  EXPECT_EQ(bannerLoads(),
            std::vector<std::string>{"adUnitId=ca-app-pub-1/banner;extras=APS{adFormat=0,slotUUID=slot-b}"});
  EXPECT_EQ(view->frame(), (platform::ui::Rect{35, 100, 320, 50}));
}

}  // namespace
}  // namespace kivo::testing
