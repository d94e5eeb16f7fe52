#pragma once

#include <chrono>

namespace kivo::testing {

// The ways other code than the popup's own dismissal takes a shown popup off the screen, 0.3 s
// transitions assumed: its presenter dismisses it after it appeared or while it still fades in.
struct OtherCodeDismissal {
  const char* name;
  std::chrono::milliseconds after;  // since show()
  bool animated;
  // Whether the popup was reported shown before it left: not when it left before its fade-in ended.
  bool shownFirst;
};

inline constexpr OtherCodeDismissal kOtherCodeDismissals[] = {
    {"after it appeared", std::chrono::milliseconds(2000), true, true},
    {"during its fade-in, animated", std::chrono::milliseconds(100), true, true},
    {"during its fade-in, at once", std::chrono::milliseconds(100), false, false},
};

}  // namespace kivo::testing
