#include "Platform/UI/Controls/ImageView.h"

#include "Platform/UI/Graphics/Canvas.h"

namespace platform::ui {

ImageView::ImageView(std::shared_ptr<const Image> image)
    : View(image ? Rect{Point{}, image->size()} : Rect{}), image_(std::move(image)) {
  setUserInteractionEnabled(false);
}

void ImageView::setImage(std::shared_ptr<const Image> image) {
  if (image == image_) return;
  image_ = std::move(image);
  invalidateIntrinsicContentSize();
}

void ImageView::draw(Canvas& canvas, const Rect&) const {
  if (image_) canvas.drawImage(*image_, bounds(), tintColor());
}

Size ImageView::intrinsicContentSize() const {
  return image_ ? image_->size() : Size{noIntrinsicMetric, noIntrinsicMetric};
}

Size ImageView::sizeThatFits(const Size&) const { return image_ ? image_->size() : Size{}; }

}  // namespace platform::ui
