#include "Platform/UI/Graphics/Image.h"

#include <cairo.h>

#include <cstring>

namespace platform::ui {
namespace {

constexpr const char* kErrorDomain = "PlatformUIImage";
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Large enough for any ad asset; bounds what a hostile header can make us allocate.
constexpr std::uint64_t kMaxPixels = 16u * 1024u * 1024u;
constexpr int kMaxSide = 16384;

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

ErrorPtr imageError(long code, std::string message) { return NSError::make(kErrorDomain, code, std::move(message)); }

struct ReadCursor {
  const Bytes* data;
  std::size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  if (cursor->data->size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, cursor->data->data() + cursor->offset, length);
  cursor->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Image::Image(std::string symbolName, Size size) : symbolName_(std::move(symbolName)), size_(size) {}

Image::Image(int pixelWidth, int pixelHeight, std::vector<std::uint32_t> pixels)
    : size_{double(pixelWidth), double(pixelHeight)},
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      pixels_(std::move(pixels)) {}

std::shared_ptr<const Image> Image::systemImage(std::string_view name) {
  // Symbols at the default configuration: 17-point body text.
  if (name == "xmark") return std::make_shared<Image>("xmark", Size{16, 16});
  return nullptr;
}

Result<std::shared_ptr<const Image>> Image::fromData(const Bytes& data) {
  // Signature and IHDR (length, type, width, height) come first in every PNG.
  if (data.size() < 24 || std::memcmp(data.data(), kPngSignature, 8) != 0 ||
      std::memcmp(data.data() + 12, "IHDR", 4) != 0) {
    return imageError(1, "The data is not a PNG image");
  }
  std::uint32_t width = bigEndian32(data.data() + 16);
  std::uint32_t height = bigEndian32(data.data() + 20);
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
      std::uint64_t(width) * height > kMaxPixels) {
    return imageError(2, "The PNG image is " + std::to_string(width) + " x " + std::to_string(height) +
                             " pixels; at most " + std::to_string(kMaxPixels) + " pixels are supported");
  }
  ReadCursor cursor{&data};
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &cursor);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    std::string reason = cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return imageError(3, "The PNG image could not be decoded: " + reason);
  }
  cairo_surface_t* argb = surface;
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
    // Grey, RGB24 and A8 pictures become ARGB32 by drawing them once.
    argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  cairo_surface_flush(argb);
  const int w = cairo_image_surface_get_width(argb);
  const int h = cairo_image_surface_get_height(argb);
  const int stride = cairo_image_surface_get_stride(argb);
  const unsigned char* base = cairo_image_surface_get_data(argb);
  std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
  for (int row = 0; row < h; ++row) {
    std::memcpy(pixels.data() + std::size_t(row) * w, base + std::size_t(row) * stride, std::size_t(w) * 4);
  }
  cairo_surface_destroy(argb);
  return std::shared_ptr<const Image>(std::make_shared<Image>(w, h, std::move(pixels)));
}

}  // namespace platform::ui
