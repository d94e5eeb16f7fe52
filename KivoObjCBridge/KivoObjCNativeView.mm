#import "KivoObjCBridge/KivoObjCNativeView.h"

#include "Kivo/Formats/Native/KivoAdNativeView.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/BridgeError.h"
#import "KivoObjCBridge/Internal/FormatObjectRouter.h"
#import "KivoObjCBridge/Internal/WrapperMembers.h"
#import "KivoObjCBridge/UIKit/Internal/EdgePinning.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/UIButton.h"
#import "KivoObjCBridge/UIKit/UIImageView.h"
#import "KivoObjCBridge/UIKit/UILabel.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"

namespace {

using Router = kivo::objc::FormatObjectRouter<id<KivoObjCNativeViewDelegate>, kivo::KivoAdNativeView>;

// What the base's own -setupCustomLayout does: nothing.
void setupBaseLayout(KivoObjCNativeView*) {}

const kivo::objc::AdEventSelectors selectors = {
    .didLoad = @selector(nativeViewDidLoad:adInfo:),
    .didFail = @selector(nativeView:didFailWithError:),
    .didClick = @selector(nativeViewDidClick:adInfo:),
    .didRecordImpression = @selector(nativeViewDidRecordImpression:adInfo:),
};

}  // namespace

@implementation KivoObjCNativeView

- (instancetype)initWithUnitId:(NSString*)unitId autoLoad:(BOOL)autoLoad {
  self = [super initWithFrame:CGRectZero];
  if (self != nil) {
    _autoLoad = autoLoad;
    kivo::KivoAdUnit unit{kivo::objc::makeStdString(unitId), std::nullopt};
    _router = new std::shared_ptr<Router>(std::make_shared<Router>(
        self, [unit, autoLoad = autoLoad != NO] { return kivo::KivoAdNativeView::make(unit, autoLoad); }, selectors,
        kivo::objc::nativeErrorDomain));
    // The base's own layout, not sent as a message: a subclass's override does not run from here,
    // so a host that sends -setupCustomLayout itself lays out once.
    setupBaseLayout(self);
  }
  return self;
}

- (instancetype)initWithUnitId:(NSString*)unitId {
  return [self initWithUnitId:unitId autoLoad:YES];
}

KIVO_VIEW_UNAVAILABLE_INITIALIZERS

KIVO_WRAPPER_DELEGATE_MEMBERS(Router, KivoObjCNativeViewDelegate)

- (void)setupCustomLayout {
  setupBaseLayout(self);
}

- (void)addInternalNativeView {
  if (_hasAddedInternalView) return;
  _hasAddedInternalView = YES;
  kivo::objc::embedPinnedToEdges(self, kivo::objc::routerIn<Router>(_router).inner());
}

- (void)bindNativeViewsWithIconImageView:(UIImageView*)iconImageView
                              titleLabel:(UILabel*)titleLabel
                         advertiserLabel:(UILabel*)advertiserLabel
                               bodyLabel:(UILabel*)bodyLabel
                        mediaContentView:(UIView*)mediaContentView
                      callToActionButton:(UIButton*)callToActionButton {
  using kivo::objc::cxxViewOf;
  namespace ui = platform::ui;
  kivo::objc::routerIn<Router>(_router).inner()->bindViews(
      cxxViewOf<ui::Label>(titleLabel), cxxViewOf<ui::Label>(advertiserLabel), cxxViewOf<ui::Label>(bodyLabel),
      cxxViewOf<ui::ImageView>(iconImageView), cxxViewOf(mediaContentView), cxxViewOf<ui::Button>(callToActionButton));
}

- (void)loadNativeAd {
  kivo::objc::routerIn<Router>(_router).inner()->loadAd();
}

- (void)didMoveToSuperview {
  [super didMoveToSuperview];
  if (self.superview == nil) return;
  [self addInternalNativeView];
  if (_autoLoad) kivo::objc::routerIn<Router>(_router).inner()->loadAd();
}

- (void)addSubview:(UIView*)view {
  if (view == nil) return;
  [self addInternalNativeView];
  kivo::objc::routerIn<Router>(_router).inner()->addSubview(kivo::objc::cxxViewOf(view));
}

@end
