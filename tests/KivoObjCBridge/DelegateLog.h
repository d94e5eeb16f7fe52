#pragma once

#import <Foundation/Foundation.h>

#include <sstream>
#include <string>
#include <vector>

#import "KivoObjCBridge/KivoObjCAdInfo.h"
#include "Platform/Runtime/MainRunLoop.h"

// What a test delegate was told, one line a call: the event, then its arguments as below, and
// " @background" when the call came off the main thread.
struct DelegateLog {
  std::vector<std::string> lines;

  // "format/unit/latency" ("-" for no latency), or "nil"; a network is appended after a slash.
  static std::string adInfo(KivoObjCAdInfo* info) {
    if (info == nil) return "nil";
    std::ostringstream text;
    text << static_cast<long>(info.adFormat) << "/" << [info.adUnitId UTF8String] << "/";
    if (info.latency != nil) {
      text << [info.latency doubleValue];
    } else {
      text << "-";
    }
    if (info.adNetwork != nil) text << "/" << [info.adNetwork UTF8String];
    return text.str();
  }

  // "domain code 'description'", then the other user-info entries in key order as " key=value".
  static std::string error(NSError* error) {
    if (error == nil) return "nil";
    std::ostringstream text;
    text << [error.domain UTF8String] << " " << static_cast<long>(error.code) << " '"
         << [error.localizedDescription UTF8String] << "'";
    NSArray* keys = [[error.userInfo allKeys] sortedArrayUsingSelector:@selector(compare:)];
    for (NSString* key in keys) {
      if ([key isEqualToString:NSLocalizedDescriptionKey]) continue;
      text << " " << [key UTF8String] << "=" << [[[error.userInfo objectForKey:key] description] UTF8String];
    }
    return text.str();
  }

  void add(const std::string& line) { lines.push_back(platform::isMainThread() ? line : line + " @background"); }
};
