#pragma once

#include <memory>

#include "Platform/AdServing/Native/MediaView.h"
#include "Platform/UI/Views/View.h"

namespace kivo {

// Puts a new media view of the ad-serving SDK into a host's media container, filling it, in place
// of any that an earlier binding left there. Lives only while a binding runs; the media view stays.
class WrappingView {
 public:
  explicit WrappingView(const std::shared_ptr<platform::ui::View>& container);

  const std::shared_ptr<platform::adserving::MediaView>& mediaView() const { return mediaView_; }

 private:
  std::shared_ptr<platform::adserving::MediaView> mediaView_;
};

}  // namespace kivo
