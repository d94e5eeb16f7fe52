#include <gmock/gmock.h>

#include <chrono>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Formats/LineBanner/Internal/TemplateAdLineBannerViewInternal.h"
#include "Kivo/Formats/LineBanner/TemplateAdLineBannerView.h"
#import "KivoObjCBridge/UIKit/Internal/UIColorInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#include "Platform/UI/Controls/ControlState.h"
#import "tests/KivoObjCBridge/AdViewFixture.h"
#import "tests/KivoObjCBridge/UIKit/UIKitTest.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using platform::adserving::AdFormat;
using platform::adserving::ScriptedLoad;
using platform::ui::Color;
using Configuration = kivo::KivoLineNativeAdConfiguration;

class LineBannerViewTest : public AdViewFixture {
 protected:
  KivoObjCLineBannerView* makeView() {
    KivoObjCLineBannerView* view = [[[KivoObjCLineBannerView alloc] initWithUnitId:@"line-1"] autorelease];
    view.delegate = delegate;
    delegate->view = view;
    return view;
  }
  static std::shared_ptr<kivo::TemplateAdLineBannerView> innerOf(KivoObjCLineBannerView* view) {
    return view.subviews.count == 1
               ? kivo::objc::cxxViewOf<kivo::TemplateAdLineBannerView>([view.subviews objectAtIndex:0])
               : nullptr;
  }
};

TEST_F(LineBannerViewTest, ALineBannerFillsItsPlaceAndTellsItsDelegate) {
  KivoObjCLineBannerView* view = makeView();
  ASSERT_TRUE(innerOf(view));
  place(view, CGSize{390, 50});
  env.advanceBy(1s);
  [window layoutIfNeeded];
  EXPECT_CGRECT([view.subviews objectAtIndex:0].frame, 0, 0, 390, 50);
  EXPECT_THAT(heard.lines, ElementsAre("didLoad 3/line-1/0"));
}

// Each setter changes its colour in the configuration the inner view holds and shows it on its part
// at once, and nothing else: a new banner gets a background only from its own setter.
TEST_F(LineBannerViewTest, EachColourSetterRestylesItsPartOnly) {
  using Parts = kivo::TemplateAdLineBannerViewInternal;
  using Inner = std::shared_ptr<kivo::TemplateAdLineBannerView>;
  const struct {
    const char* name;
    void (*set)(KivoObjCLineBannerView*, UIColor*);
    Color (Configuration::*get)() const;
    std::optional<Color> (*shown)(const Inner&);
  } setters[] = {
      {"line background", [](KivoObjCLineBannerView* v, UIColor* c) { [v setLineBackgroundColor:c]; },
       &Configuration::backgroundColor,
       [](const Inner& inner) -> std::optional<Color> { return inner->backgroundColor(); }},
      {"mark text", [](KivoObjCLineBannerView* v, UIColor* c) { [v setAdMarkTextColor:c]; },
       &Configuration::adMarkTextColor,
       [](const Inner& inner) -> std::optional<Color> {
         return Parts::adMarkButton(*inner)->titleColor(platform::ui::ControlState::normal);
       }},
      {"mark background", [](KivoObjCLineBannerView* v, UIColor* c) { [v setAdMarkBackgroundColor:c]; },
       &Configuration::adMarkBackgroundColor,
       [](const Inner& inner) -> std::optional<Color> { return Parts::adMarkButton(*inner)->backgroundColor(); }},
      {"title", [](KivoObjCLineBannerView* v, UIColor* c) { [v setTitleTextColor:c]; }, &Configuration::titleTextColor,
       [](const Inner& inner) -> std::optional<Color> { return Parts::titleLabel(*inner)->textColor(); }},
      {"cta text", [](KivoObjCLineBannerView* v, UIColor* c) { [v setCtaTextColor:c]; }, &Configuration::ctaTextColor,
       [](const Inner& inner) -> std::optional<Color> { return Parts::fakeCTALabel(*inner)->textColor(); }},
      {"cta background", [](KivoObjCLineBannerView* v, UIColor* c) { [v setCtaBackgroundColor:c]; },
       &Configuration::ctaBackgroundColor,
       [](const Inner& inner) -> std::optional<Color> { return Parts::fakeCTALabel(*inner)->backgroundColor(); }},
  };
  const Color picked{0.2, 0.4, 0.6, 1};
  const Configuration defaults;
  for (const auto& setter : setters) {
    SCOPED_TRACE(setter.name);
    KivoObjCLineBannerView* view = makeView();
    const auto inner = innerOf(view);
    const auto configuration = inner->configuration();
    EXPECT_EQ(inner->backgroundColor(), std::nullopt) << "no background of its own when made";
    std::vector<std::optional<Color>> before;
    for (const auto& other : setters) before.push_back(other.shown(inner));

    setter.set(view, nil);
    EXPECT_EQ(setter.shown(inner), before[static_cast<std::size_t>(&setter - setters)]) << "nil changes nothing";
    setter.set(view, [UIColor colorWithRed:0.2 green:0.4 blue:0.6 alpha:1]);
    EXPECT_EQ(inner->configuration(), configuration) << "edited in place";
    EXPECT_EQ(((*configuration).*setter.get)(), picked);
    for (std::size_t i = 0; i < std::size(setters); ++i) {
      if (&setters[i] == &setter) {
        EXPECT_EQ(setter.shown(inner), std::optional<Color>(picked)) << "shown at once";
      } else {
        EXPECT_EQ(setters[i].shown(inner), before[i]) << setters[i].name << " stays";
        EXPECT_EQ(((*configuration).*setters[i].get)(), (defaults.*setters[i].get)()) << setters[i].name;
      }
    }
  }
}

TEST_F(LineBannerViewTest, AFailedLoadIsToldInTheLineBannerDomain) {
  script("ca-app-pub-1/line", AdFormat::native, {ScriptedLoad::noFill()});
  KivoObjCLineBannerView* view = makeView();
  [view loadAd];
  env.runUntilIdle();
  ASSERT_EQ(heard.lines.size(), 1u);
  EXPECT_THAT(heard.lines[0], ::testing::MatchesRegex("didFail com.kivo.objcbridge.linebanner -1 'No fill: .*'"));
}

}  // namespace
