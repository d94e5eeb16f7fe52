#import "KivoObjCBridge/UIKit/UIView.h"

#import "KivoObjCBridge/UIKit/Internal/GeometryConversion.h"
#import "KivoObjCBridge/UIKit/Internal/NSLayoutAnchorInternal.h"
#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/Internal/ViewBacking.h"
#import "KivoObjCBridge/UIKit/Internal/ViewLookup.h"
#import "KivoObjCBridge/UIKit/NSLayoutAnchor.h"
#import "KivoObjCBridge/UIKit/UIWindow.h"
#include "Platform/UI/Views/Window.h"

using kivo::objc::ViewBacking;

@implementation UIView

+ (std::shared_ptr<platform::ui::View>)kivo_makeCxxViewWithFrame:(const platform::ui::Rect&)frame {
  return std::make_shared<platform::ui::View>(frame);
}

- (instancetype)initWithFrame:(CGRect)frame {
  return [self kivo_initWithCxxView:[[self class] kivo_makeCxxViewWithFrame:kivo::objc::makeRect(frame)]];
}

- (instancetype)init {
  return [self initWithFrame:CGRectZero];
}

- (instancetype)kivo_initWithCxxView:(std::shared_ptr<platform::ui::View>)view {
  self = [super init];
  if (self != nil) {
    auto* backing = new ViewBacking(self, std::move(view));
    _backing = backing;
    // A face made for a view already in a tree is the tree's from the start.
    backing->holdFaceWhileInTree();
  }
  return self;
}

- (const std::shared_ptr<platform::ui::View>&)kivo_cxxView {
  return static_cast<ViewBacking*>(_backing)->view();
}

- (void)dealloc {
  delete static_cast<ViewBacking*>(_backing);
  [super dealloc];
}

- (CGRect)frame {
  return kivo::objc::makeCGRect([self kivo_cxxView]->frame());
}

- (void)setFrame:(CGRect)frame {
  [self kivo_cxxView]->setFrame(kivo::objc::makeRect(frame));
}

- (CGRect)bounds {
  return kivo::objc::makeCGRect([self kivo_cxxView]->bounds());
}

- (UIView*)superview {
  return kivo::objc::objcViewOf([self kivo_cxxView]->superview());
}

- (NSArray<UIView*>*)subviews {
  const auto& subviews = [self kivo_cxxView]->subviews();
  NSMutableArray<UIView*>* faces = [NSMutableArray arrayWithCapacity:subviews.size()];
  for (const auto& subview : subviews) [faces addObject:kivo::objc::objcViewOf(subview)];
  return faces;
}

- (UIWindow*)window {
  return (UIWindow*)kivo::objc::objcViewOf([self kivo_cxxView]->window());
}

- (void)addSubview:(UIView*)view {
  if (view == nil) return;
  [self kivo_cxxView]->addSubview([view kivo_cxxView]);
}

- (void)removeFromSuperview {
  [self kivo_cxxView]->removeFromSuperview();
}

- (void)didMoveToSuperview {
}

- (void)didMoveToWindow {
}

- (BOOL)translatesAutoresizingMaskIntoConstraints {
  return [self kivo_cxxView]->translatesAutoresizingMaskIntoConstraints() ? YES : NO;
}

- (void)setTranslatesAutoresizingMaskIntoConstraints:(BOOL)translates {
  [self kivo_cxxView]->setTranslatesAutoresizingMaskIntoConstraints(translates != NO);
}

- (NSLayoutXAxisAnchor*)leadingAnchor {
  return kivo::objc::makeObjCAnchor([self kivo_cxxView]->leadingAnchor());
}

- (NSLayoutXAxisAnchor*)trailingAnchor {
  return kivo::objc::makeObjCAnchor([self kivo_cxxView]->trailingAnchor());
}

- (NSLayoutYAxisAnchor*)topAnchor {
  return kivo::objc::makeObjCAnchor([self kivo_cxxView]->topAnchor());
}

- (NSLayoutYAxisAnchor*)bottomAnchor {
  return kivo::objc::makeObjCAnchor([self kivo_cxxView]->bottomAnchor());
}

- (NSLayoutDimension*)widthAnchor {
  return kivo::objc::makeObjCAnchor([self kivo_cxxView]->widthAnchor());
}

- (NSLayoutDimension*)heightAnchor {
  return kivo::objc::makeObjCAnchor([self kivo_cxxView]->heightAnchor());
}

- (void)layoutIfNeeded {
  [self kivo_cxxView]->layoutIfNeeded();
}

@end

namespace kivo::objc {

std::shared_ptr<platform::ui::View> cxxViewOf(UIView* view) { return view != nil ? [view kivo_cxxView] : nullptr; }

}  // namespace kivo::objc
