/*
 * Checks symbol lookup by name and the decoding of PNG bytes, including the error code for each
 * kind of bad input. The valid PNG is rendered from a view on the spot, and two of the bad inputs
 * are derived from it.
 */
#include <gtest/gtest.h>

#include "Platform/UI/Graphics/Image.h"
#include "Platform/UI/Render/ViewRenderer.h"
#include "tests/Platform/UI/UITestSupport.h"

namespace platform::ui {
namespace {

using ImageTest = UITest;

TEST_F(ImageTest, SystemSymbolsByName) {
  auto xmark = Image::systemImage("xmark");
  ASSERT_NE(xmark, nullptr);
  EXPECT_TRUE(xmark->isSymbol());
  EXPECT_EQ(xmark->size(), (Size{16, 16}));
  EXPECT_EQ(Image::systemImage("no.such.symbol"), nullptr);
}

TEST_F(ImageTest, DecodesPngBytesAndRefusesOthers) {
  auto red = std::make_shared<View>(Rect{0, 0, 3, 2});
  red->setBackgroundColor(Color(1, 0, 0, 1));
  auto png = ViewRenderer::renderPng(*red);
  ASSERT_TRUE(png.ok());
  auto image = Image::fromData(*png);
  ASSERT_TRUE(image.ok()) << image.error()->localizedDescription();
  EXPECT_EQ((*image)->size(), (Size{3, 2}));
  EXPECT_EQ((*image)->pixels().size(), 6u);
  // Opaque red: alpha and red fill the top two bytes, green and blue are zero.
  EXPECT_EQ((*image)->pixels()[0], 0xffff0000u);

  Bytes truncated(png->begin(), png->begin() + std::ptrdiff_t(png->size() / 2));
  Bytes huge = *png;
  // Byte 16 is the top byte of the big-endian width, after the 8-byte signature and the chunk's
  // length and type. The width 3 becomes 0x7f000003.
  huge[16] = 0x7f;  // width far beyond what anything shows
  struct Case {
    const char* what;
    Bytes bytes;
    long code;
  };
  for (const auto& c : {Case{"empty", {}, 1}, Case{"text", bytesOf("GIF89a not a png at all, sorry"), 1},
                        Case{"huge", huge, 2}, Case{"truncated", truncated, 3}}) {
    auto refused = Image::fromData(c.bytes);
    ASSERT_FALSE(refused.ok()) << c.what;
    EXPECT_EQ(refused.error()->errorCode(), c.code) << c.what;
  }
}

}  // namespace
}  // namespace platform::ui
