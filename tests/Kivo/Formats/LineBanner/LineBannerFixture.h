/*
 * Gives the line banner tests a banner that is in a window, has run its load and is laid out.
 * Tests script the ad first, then call shownBanner(), then read frames through frameIn. The
 * banner's load and click callbacks write to one list, so their order can be checked as well as
 * their number.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/LineBanner/Internal/KivoAdLineBannerViewInternal.h"
#include "Kivo/Formats/LineBanner/Internal/TemplateAdLineBannerViewInternal.h"
#include "Kivo/Formats/LineBanner/KivoAdLineBannerView.h"
#include "Platform/UI/Views/Window.h"
#include "tests/Kivo/Formats/Native/NativeTestSupport.h"

namespace kivo::testing {

// A 360 x 50 line banner of the native test unit, shown in a phone-sized window.
class LineBannerTest : public NativeTest {
 protected:
  using Parts = TemplateAdLineBannerViewInternal;

  std::shared_ptr<KivoAdLineBannerView> shownBanner() {
    auto banner = KivoAdLineBannerViewInternal::make(KivoAdUnit{kNativeUnitId, std::nullopt}, true, service);
    banner->setFrame(platform::ui::Rect{15, 100, 360, 50});
    // The callbacks are set before the banner enters the window and the loop runs; set later, they
    // would miss the load's report.
    banner->listener().onAdLoadSuccess = [this](const KivoAdUnit&, const std::optional<KivoAdInfo>&) {
      heard.push_back("loaded");
    };
    banner->listener().onAdClicked = [this](const std::optional<KivoAdInfo>&) { heard.push_back("clicked"); };
    window->addSubview(banner);
    env.runUntilIdle();
    // The load changes texts and hides parts, so the layout is brought up to date before a test
    // reads any frame.
    banner->layoutIfNeeded();
    return banner;
  }

  // `view`'s frame in the banner's coordinates.
  static platform::ui::Rect frameIn(const platform::ui::View& view, const KivoAdLineBannerView& banner) {
    return view.convertRect(view.bounds(), &banner);
  }

  std::shared_ptr<platform::ui::Window> window =
      std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 390, 844});
  std::vector<std::string> heard;
};

}  // namespace kivo::testing
