#pragma once

#include <memory>

#include "Platform/UI/Graphics/Image.h"
#include "Platform/UI/Views/View.h"

namespace platform::ui {

// Shows an image scaled to fill its bounds; symbol images in the tint colour. Takes no touches by
// default.
class ImageView : public View {
 public:
  explicit ImageView(std::shared_ptr<const Image> image = nullptr);

  const std::shared_ptr<const Image>& image() const { return image_; }
  void setImage(std::shared_ptr<const Image> image);

  void draw(Canvas& canvas, const Rect& rect) const override;
  Size intrinsicContentSize() const override;
  Size sizeThatFits(const Size& size) const override;

 private:
  std::shared_ptr<const Image> image_;
};

}  // namespace platform::ui
