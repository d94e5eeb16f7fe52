#pragma once

#import <Foundation/Foundation.h>

@class UIColor;

NS_ASSUME_NONNULL_BEGIN

// The style of a light popup: a plain value holder. A change shows once the configuration is handed
// to -[KivoObjCLightPopupAd setConfiguration:]; the ad keeps a copy, not this object.
@interface KivoObjCLightPopupConfiguration : NSObject {
 @private
  UIColor* _backgroundColor;
  UIColor* _cardViewBackgroundColor;
  UIColor* _adMarkLabelTextColor;
  UIColor* _adMarkLabelBackgroundColor;
  NSString* _closeButtonText;
  UIColor* _closeButtonTextColor;
  UIColor* _titleTextColor;
  UIColor* _bodyTextColor;
  UIColor* _ctaButtonTextColor;
  UIColor* _ctaButtonBackgroundColor;
}

// The whole screen above the dimmed backdrop; clear.
@property(nonatomic, retain) UIColor* backgroundColor;
// The card; system grouped background.
@property(nonatomic, retain) UIColor* cardViewBackgroundColor;
// The "AD" mark: label colour, on secondary system background at alpha 0.32.
@property(nonatomic, retain) UIColor* adMarkLabelTextColor;
@property(nonatomic, retain) UIColor* adMarkLabelBackgroundColor;
// The close button's title, "Close", and its colour (also the icon's), label colour.
@property(nonatomic, copy) NSString* closeButtonText;
@property(nonatomic, retain) UIColor* closeButtonTextColor;
// Label colour.
@property(nonatomic, retain) UIColor* titleTextColor;
@property(nonatomic, retain) UIColor* bodyTextColor;
// The call-to-action bar: white on system red.
@property(nonatomic, retain) UIColor* ctaButtonTextColor;
@property(nonatomic, retain) UIColor* ctaButtonBackgroundColor;

// The defaults above. Setting nil keeps the value a property had.
- (instancetype)init NS_DESIGNATED_INITIALIZER;

@end

NS_ASSUME_NONNULL_END
