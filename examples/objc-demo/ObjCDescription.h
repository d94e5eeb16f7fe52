#pragma once

#import <Foundation/Foundation.h>

#include <string>

@class KivoObjCAdInfo;

// What the Objective-C host prints of what the bridge tells it.
namespace demo::ObjCDescription {

// "interstitial demo-interstitial, latency 400 ms", as the C++ host prints a KivoAdInfo.
std::string of(KivoObjCAdInfo* adInfo);
// "com.kivo.objcbridge.banner -1, Network error: ...".
std::string of(NSError* error);

}  // namespace demo::ObjCDescription
