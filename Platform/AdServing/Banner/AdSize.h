#pragma once

namespace platform::adserving {

// The size of a banner ad, in points.
struct AdSize {
  double width = 0;
  double height = 0;

  friend bool operator==(const AdSize&, const AdSize&) = default;
};

inline constexpr AdSize adSizeBanner{320, 50};
inline constexpr AdSize adSizeMediumRectangle{300, 250};

}  // namespace platform::adserving
