#pragma once

#include <optional>
#include <string>

#include "Platform/UI/Geometry/Size.h"

namespace platform::adserving {

// What a served native ad shows. Absent assets are absent from the ad.
struct NativeAssets {
  struct Media {
    double aspectRatio = 16.0 / 9.0;
    bool hasVideoContent = false;
    double durationSeconds = 0;
  };

  std::optional<std::string> headline = "Kivo test ad";
  std::optional<std::string> advertiser = "Kivo";
  std::optional<std::string> body = "A test ad served by the ad-serving stand-in.";
  std::optional<std::string> callToAction = "Install";
  std::optional<ui::Size> icon = ui::Size{64, 64};
  std::optional<Media> media = Media{};
};

}  // namespace platform::adserving
