// Image bytes as an ad's icon or media arrives: PNG decoding, and refusal of everything else.
#include <cstddef>
#include <cstdint>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/UI/Graphics/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto image = platform::ui::Image::fromData(kivo::fuzz::bytesOf(data, size));
  if (!image) {
    FUZZ_CHECK(image.error() && !image.error()->localizedDescription().empty());
    return 0;
  }
  const auto& decoded = **image;
  FUZZ_CHECK(decoded.pixelWidth() > 0 && decoded.pixelHeight() > 0);
  FUZZ_CHECK(decoded.pixels().size() == std::size_t(decoded.pixelWidth()) * std::size_t(decoded.pixelHeight()));
  FUZZ_CHECK(decoded.size().width == decoded.pixelWidth() && decoded.size().height == decoded.pixelHeight());
  // Premultiplied: no colour channel exceeds the alpha.
  for (std::uint32_t pixel : decoded.pixels()) {
    const std::uint32_t alpha = pixel >> 24;
    FUZZ_CHECK(((pixel >> 16) & 0xff) <= alpha && ((pixel >> 8) & 0xff) <= alpha && (pixel & 0xff) <= alpha);
  }
  return 0;
}
