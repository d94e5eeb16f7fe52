#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/UI/Geometry/Size.h"

namespace platform::ui {

// An immutable picture: decoded pixels, or one of the system's symbol images, which are drawn as
// shapes in the tint colour of the view that shows them.
class Image {
 public:
  // The named system symbol, or null when the system has none of that name ("xmark").
  static std::shared_ptr<const Image> systemImage(std::string_view name);
  // A PNG picture. Anything else, or a picture too large to hold, is an error.
  static Result<std::shared_ptr<const Image>> fromData(const Bytes& data);

  Size size() const { return size_; }
  bool isSymbol() const { return !symbolName_.empty(); }
  const std::string& symbolName() const { return symbolName_; }
  // Premultiplied ARGB in native-endian 32-bit words, row after row; empty for a symbol.
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  Image(std::string symbolName, Size size);
  Image(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> pixels);

 private:
  std::string symbolName_;
  Size size_;
  int pixelWidth_ = 0;
  int pixelHeight_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform::ui
