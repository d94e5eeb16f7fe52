#pragma once

#import <Foundation/Foundation.h>

#include <optional>
#include <string>
#include <string_view>

namespace kivo::objc {

// Text crosses the bridge unchanged. Text that is not well formed (ill-formed UTF-8 from the SDK, a
// lone surrogate from the host) keeps everything else and gets U+FFFD in place of each bad unit:
// Foundation would otherwise give nil, and a present value would read as absent.

// Autoreleased.
NSString* makeNSString(std::string_view text);
// nil when absent.
NSString* makeNSStringOrNil(const std::optional<std::string>& text);

// UTF-8; "" for nil.
std::string makeStdString(NSString* text);
// Absent for nil.
std::optional<std::string> makeOptionalStdString(NSString* text);

}  // namespace kivo::objc
