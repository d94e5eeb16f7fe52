/*
 * Holds a native ad's media content and draws a plain grey box in its place, in one grey for video
 * and another for an image.
 */
#include "Platform/AdServing/Native/MediaView.h"

#include <algorithm>

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/UI/Graphics/Canvas.h"

namespace platform::adserving {

void MediaView::setMediaContent(std::shared_ptr<const MediaContent> content) {
  adnetworks::NetworkCallLog::shared().record("AdMob", "MediaView.setMediaContent",
                                              content ? (content->hasVideoContent() ? "video" : "image") : "nil");
  mediaContent_ = std::move(content);
}

void MediaView::draw(ui::Canvas& canvas, const ui::Rect&) const {
  if (!mediaContent_ || bounds().isEmpty()) return;
  const ui::Rect area = bounds();
  const double ratio = mediaContent_->aspectRatio();
  // The narrower limit wins, so the box keeps its ratio: a 320 by 100 view with ratio 2 gives
  // min(320, 200) = 200 wide and 100 high.
  const double width = std::min(area.width(), area.height() * ratio);
  const double height = width / ratio;
  canvas.fillRect(ui::Rect{area.midX() - width / 2, area.midY() - height / 2, width, height},
                  mediaContent_->hasVideoContent() ? ui::Color::systemGray() : ui::Color::systemGray3());
}

}  // namespace platform::adserving
