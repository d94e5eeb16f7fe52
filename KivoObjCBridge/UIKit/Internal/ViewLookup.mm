#import "KivoObjCBridge/UIKit/Internal/ViewLookup.h"

#import "KivoObjCBridge/UIKit/Internal/UIViewInternal.h"
#import "KivoObjCBridge/UIKit/Internal/ViewBacking.h"
#import "KivoObjCBridge/UIKit/UIButton.h"
#import "KivoObjCBridge/UIKit/UIImageView.h"
#import "KivoObjCBridge/UIKit/UILabel.h"
#import "KivoObjCBridge/UIKit/UIWindow.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/Label.h"
#include "Platform/UI/Views/Window.h"

namespace kivo::objc {
namespace {

Class faceClassFor(const platform::ui::View& view) {
  if (dynamic_cast<const platform::ui::Window*>(&view)) return [UIWindow class];
  if (dynamic_cast<const platform::ui::Button*>(&view)) return [UIButton class];
  if (dynamic_cast<const platform::ui::Label*>(&view)) return [UILabel class];
  if (dynamic_cast<const platform::ui::ImageView*>(&view)) return [UIImageView class];
  return [UIView class];
}

}  // namespace

UIView* objcViewOf(const std::shared_ptr<platform::ui::View>& view) {
  if (!view) return nil;
  if (UIView* face = existingObjcViewOf(*view)) return face;
  return [[[faceClassFor(*view) alloc] kivo_initWithCxxView:view] autorelease];
}

UIView* existingObjcViewOf(const platform::ui::View& view) {
  ViewBacking* backing = ViewBacking::of(view);
  return backing != nullptr ? backing->face() : nil;
}

}  // namespace kivo::objc
