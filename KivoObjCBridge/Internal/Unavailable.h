#pragma once

#import <Foundation/Foundation.h>

namespace kivo::objc {

// The body of an initialiser that is unavailable: a caller that gets past the compile-time check
// (a dynamic message) gets no object.
inline id refuseUnavailableInit(id allocated) {
  [allocated release];
  return nil;
}

}  // namespace kivo::objc
