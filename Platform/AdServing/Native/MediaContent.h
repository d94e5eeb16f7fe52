#pragma once

namespace platform::adserving {

// The main image or video of a native ad, shown by a media view.
class MediaContent {
 public:
  MediaContent(double aspectRatio, bool hasVideoContent, double durationSeconds)
      : aspectRatio_(aspectRatio), hasVideoContent_(hasVideoContent), duration_(durationSeconds) {}

  // Width over height.
  double aspectRatio() const { return aspectRatio_; }
  bool hasVideoContent() const { return hasVideoContent_; }
  // Seconds; 0 without video.
  double duration() const { return duration_; }

 private:
  double aspectRatio_;
  bool hasVideoContent_;
  double duration_;
};

}  // namespace platform::adserving
