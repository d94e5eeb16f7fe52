#pragma once

// The UI toolkit as Objective-C sees it: the views, controllers, colours and constraints that the
// bridge's views and full-screen ads take and give.

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/UIKit/CGGeometry.h"
#import "KivoObjCBridge/UIKit/NSLayoutAnchor.h"
#import "KivoObjCBridge/UIKit/NSLayoutConstraint.h"
#import "KivoObjCBridge/UIKit/UIButton.h"
#import "KivoObjCBridge/UIKit/UIColor.h"
#import "KivoObjCBridge/UIKit/UIImageView.h"
#import "KivoObjCBridge/UIKit/UILabel.h"
#import "KivoObjCBridge/UIKit/UIView.h"
#import "KivoObjCBridge/UIKit/UIViewController.h"
#import "KivoObjCBridge/UIKit/UIWindow.h"
