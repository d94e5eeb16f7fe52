#pragma once

#import <Foundation/Foundation.h>

// GNUstep defines NS_UNAVAILABLE as nothing; this one makes a misuse a compile error.
#define KIVO_OBJC_UNAVAILABLE(message) __attribute__((unavailable(message)))

// C linkage for exported data symbols, so C, Objective-C and C++ hosts see the same names.
#ifdef __cplusplus
#define KIVO_OBJC_EXPORT extern "C"
#else
#define KIVO_OBJC_EXPORT extern
#endif
