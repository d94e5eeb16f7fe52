#import "KivoObjCBridge/KivoObjCLineBannerView.h"

#include "Kivo/Formats/LineBanner/Internal/TemplateAdLineBannerViewInternal.h"
#include "Kivo/Formats/LineBanner/KivoAdLineBannerView.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/FormatObjectRouter.h"
#import "KivoObjCBridge/Internal/WrapperMembers.h"
#import "KivoObjCBridge/UIKit/Internal/EdgePinning.h"
#import "KivoObjCBridge/UIKit/Internal/UIColorInternal.h"

namespace {

using Router = kivo::objc::FormatObjectRouter<id<KivoObjCLineBannerViewDelegate>, kivo::KivoAdLineBannerView>;
using Configuration = kivo::KivoLineNativeAdConfiguration;

const kivo::objc::AdEventSelectors selectors = {
    .didLoad = @selector(lineBannerViewDidLoad:adInfo:),
    .didFail = @selector(lineBannerView:didFailWithError:),
    .didClick = @selector(lineBannerViewDidClick:adInfo:),
    .didRecordImpression = @selector(lineBannerViewDidRecordImpression:adInfo:),
};

}  // namespace

@implementation KivoObjCLineBannerView

- (instancetype)initWithUnitId:(NSString*)unitId autoLoad:(BOOL)autoLoad {
  self = [super initWithFrame:CGRectZero];
  if (self != nil) {
    kivo::KivoAdUnit unit{kivo::objc::makeStdString(unitId), std::nullopt};
    auto router = std::make_shared<Router>(
        self, [unit, autoLoad = autoLoad != NO] { return kivo::KivoAdLineBannerView::make(unit, autoLoad); }, selectors,
        kivo::objc::lineBannerErrorDomain);
    _router = new std::shared_ptr<Router>(router);
    kivo::objc::embedPinnedToEdges(self, router->inner());
  }
  return self;
}

- (instancetype)initWithUnitId:(NSString*)unitId {
  return [self initWithUnitId:unitId autoLoad:YES];
}

KIVO_VIEW_UNAVAILABLE_INITIALIZERS

KIVO_WRAPPER_DELEGATE_MEMBERS(Router, KivoObjCLineBannerViewDelegate)

- (void)loadAd {
  kivo::objc::routerIn<Router>(_router).inner()->loadAd();
}

// Changes that colour of the configuration the inner view holds and restyles the part that shows
// it, and only that part: the view's own background changes only with its own setter. A nil colour
// changes nothing.
- (void)kivo_setColor:(UIColor*)color with:(kivo::TemplateAdLineBannerViewInternal::ColourSetter)setter {
  if (const auto cxxColor = kivo::objc::cxxColorOf(color)) {
    kivo::TemplateAdLineBannerViewInternal::setColour(*kivo::objc::routerIn<Router>(_router).inner(), setter,
                                                      *cxxColor);
  }
}

- (void)setLineBackgroundColor:(UIColor*)color {
  [self kivo_setColor:color with:&Configuration::setBackgroundColor];
}

- (void)setAdMarkTextColor:(UIColor*)color {
  [self kivo_setColor:color with:&Configuration::setAdMarkTextColor];
}

- (void)setAdMarkBackgroundColor:(UIColor*)color {
  [self kivo_setColor:color with:&Configuration::setAdMarkBackgroundColor];
}

- (void)setTitleTextColor:(UIColor*)color {
  [self kivo_setColor:color with:&Configuration::setTitleTextColor];
}

- (void)setCtaTextColor:(UIColor*)color {
  [self kivo_setColor:color with:&Configuration::setCtaTextColor];
}

- (void)setCtaBackgroundColor:(UIColor*)color {
  [self kivo_setColor:color with:&Configuration::setCtaBackgroundColor];
}

@end
