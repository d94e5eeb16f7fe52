#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/UIKit/UIView.h"

NS_ASSUME_NONNULL_BEGIN

// Read-only text.
@interface UILabel : UIView

// nil when the label shows no text (setting @"" reads back nil).
@property(nonatomic, copy, nullable) NSString* text;

@end

NS_ASSUME_NONNULL_END
