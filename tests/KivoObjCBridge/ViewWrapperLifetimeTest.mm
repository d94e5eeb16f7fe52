#include <gmock/gmock.h>

#include <chrono>
#include <memory>

#import "tests/KivoObjCBridge/AdViewFixture.h"
#import "tests/KivoObjCBridge/DeallocProbe.h"

namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using platform::adserving::AdFormat;
using platform::adserving::ScriptedLoad;

// One view wrapper: how it is made (owned by the caller), loads, and what its unit is served as.
struct BannerCase {
  static constexpr const char* kMediationAdUnitId = "ca-app-pub-1/banner";
  static constexpr AdFormat kServedAs = AdFormat::banner;
  static constexpr CGSize kSize{320, 50};
  static KivoObjCBannerView* make() {
    return [[KivoObjCBannerView alloc] initWithUnitId:@"banner-1" bannerSize:KivoObjCBannerSizeBanner autoLoad:NO];
  }
  static void load(KivoObjCBannerView* view) { [view loadAd]; }
};
struct LineBannerCase {
  static constexpr const char* kMediationAdUnitId = "ca-app-pub-1/line";
  static constexpr AdFormat kServedAs = AdFormat::native;
  static constexpr CGSize kSize{390, 50};
  static KivoObjCLineBannerView* make() {
    return [[KivoObjCLineBannerView alloc] initWithUnitId:@"line-1" autoLoad:NO];
  }
  static void load(KivoObjCLineBannerView* view) { [view loadAd]; }
};
struct NativeCase {
  static constexpr const char* kMediationAdUnitId = "ca-app-pub-1/native";
  static constexpr AdFormat kServedAs = AdFormat::native;
  static constexpr CGSize kSize{390, 300};
  static KivoObjCNativeView* make() { return [[KivoObjCNativeView alloc] initWithUnitId:@"native-1" autoLoad:NO]; }
  static void load(KivoObjCNativeView* view) { [view loadNativeAd]; }
};

template <class Case>
class ViewWrapperLifetimeTest : public AdViewFixture {};

using Cases = ::testing::Types<BannerCase, LineBannerCase, NativeCase>;
TYPED_TEST_SUITE(ViewWrapperLifetimeTest, Cases);

TYPED_TEST(ViewWrapperLifetimeTest, AViewTheHostLetsGoOfIsFreedWithItsLoadInFlight) {
  this->script(TypeParam::kMediationAdUnitId, TypeParam::kServedAs, {ScriptedLoad{.latency = 1s}});
  std::unique_ptr<DeallocProbe> probe;
  @autoreleasepool {
    auto* view = TypeParam::make();
    probe = std::make_unique<DeallocProbe>(view);
    view.delegate = this->delegate;
    TypeParam::load(view);
    this->env.runUntilIdle();
    [view release];
  }
  EXPECT_TRUE(probe->freed());
  this->env.advanceBy(2s);
  EXPECT_THAT(this->heard.lines, IsEmpty());
}

TYPED_TEST(ViewWrapperLifetimeTest, AViewThatShowedItsAdIsFreedOnceTakenOffTheScreenAndLetGo) {
  std::unique_ptr<DeallocProbe> probe;
  @autoreleasepool {
    auto* view = TypeParam::make();
    probe = std::make_unique<DeallocProbe>(view);
    view.delegate = this->delegate;
    this->delegate->view = view;
    this->place(view, TypeParam::kSize);
    TypeParam::load(view);
    this->env.runUntilIdle();
    [view release];
    EXPECT_FALSE(probe->freed()) << "its superview holds it";
    [view removeFromSuperview];
  }
  EXPECT_TRUE(probe->freed());
  EXPECT_THAT(this->heard.lines, ElementsAre(::testing::StartsWith("didLoad ")));
}

}  // namespace
