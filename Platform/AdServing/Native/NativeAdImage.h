#pragma once

#include <memory>

#include "Platform/UI/Graphics/Image.h"

namespace platform::adserving {

// One image asset of a native ad.
class NativeAdImage {
 public:
  explicit NativeAdImage(std::shared_ptr<const ui::Image> image) : image_(std::move(image)) {}

  const std::shared_ptr<const ui::Image>& image() const { return image_; }

 private:
  std::shared_ptr<const ui::Image> image_;
};

}  // namespace platform::adserving
