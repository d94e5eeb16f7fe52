#pragma once

#include <memory>

#include "Platform/AdServing/Native/MediaContent.h"
#include "Platform/UI/Views/View.h"

namespace platform::adserving {

// Shows a native ad's media content: its picture, fitted into the view and centred.
class MediaView : public ui::View {
 public:
  using ui::View::View;

  const std::shared_ptr<const MediaContent>& mediaContent() const { return mediaContent_; }
  void setMediaContent(std::shared_ptr<const MediaContent> content);

  void draw(ui::Canvas& canvas, const ui::Rect& rect) const override;

 private:
  std::shared_ptr<const MediaContent> mediaContent_;
};

}  // namespace platform::adserving
