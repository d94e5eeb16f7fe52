#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/UIKit/UIView.h"

// Shows an image scaled to fill its bounds (a native ad's icon, say).
@interface UIImageView : UIView
@end
