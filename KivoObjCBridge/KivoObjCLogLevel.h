#pragma once

#import <Foundation/Foundation.h>

// The SDK's log level as Objective-C sees it.
typedef NS_ENUM(NSInteger, KivoObjCLogLevel) {
  KivoObjCLogLevelOff = 0,
  KivoObjCLogLevelError = 1,
  KivoObjCLogLevelDebug = 2,
};
