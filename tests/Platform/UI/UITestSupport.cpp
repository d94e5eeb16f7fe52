#include "tests/Platform/UI/UITestSupport.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Platform/UI/Graphics/Image.h"
#include "Platform/UI/Render/ViewRenderer.h"

namespace platform::ui {
namespace {

// Text antialiasing may differ by a step between library builds; shapes may not move.
constexpr int kChannelTolerance = 24;
constexpr double kDifferentPixelShare = 0.005;

Bytes readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace

UITest::UITest() : window(std::make_shared<Window>(Rect{0, 0, 390, 844})) {}

std::shared_ptr<View> addConstrainedView(const std::shared_ptr<View>& parent) {
  auto view = std::make_shared<View>();
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  parent->addSubview(view);
  return view;
}

::testing::AssertionResult rectNear(const Rect& actual, const Rect& expected, double tolerance) {
  auto near = [tolerance](double a, double b) { return std::fabs(a - b) <= tolerance; };
  if (near(actual.minX(), expected.minX()) && near(actual.minY(), expected.minY()) &&
      near(actual.width(), expected.width()) && near(actual.height(), expected.height())) {
    return ::testing::AssertionSuccess();
  }
  char text[160];
  std::snprintf(text, sizeof text, "{%g, %g, %g, %g} is not {%g, %g, %g, %g}", actual.minX(), actual.minY(),
                actual.width(), actual.height(), expected.minX(), expected.minY(), expected.width(), expected.height());
  return ::testing::AssertionFailure() << text;
}

::testing::AssertionResult matchesSnapshot(View& view, const std::filesystem::path& directory,
                                           const std::string& name) {
  const auto expectedPath = directory / (name + ".png");
  const auto actualPath = directory / (name + ".actual.png");
  auto rendered = ViewRenderer::renderPng(view, 2.0);
  if (!rendered) return ::testing::AssertionFailure() << rendered.error()->localizedDescription();
  if (!std::filesystem::exists(expectedPath)) {
    writeFile(expectedPath, *rendered);
    return ::testing::AssertionFailure() << "no snapshot yet: wrote " << expectedPath << "; look at it, then commit it";
  }
  auto expected = Image::fromData(readFile(expectedPath));
  auto actual = Image::fromData(*rendered);
  if (!expected || !actual) return ::testing::AssertionFailure() << "unreadable picture for " << name;
  const Image& a = **actual;
  const Image& e = **expected;
  std::size_t different = 0;
  if (a.pixelWidth() == e.pixelWidth() && a.pixelHeight() == e.pixelHeight()) {
    for (std::size_t i = 0; i < a.pixels().size(); ++i) {
      for (int shift = 0; shift < 32; shift += 8) {
        int delta = int((a.pixels()[i] >> shift) & 0xff) - int((e.pixels()[i] >> shift) & 0xff);
        if (std::abs(delta) > kChannelTolerance) {
          ++different;
          break;
        }
      }
    }
    if (double(different) <= kDifferentPixelShare * double(a.pixels().size())) {
      std::filesystem::remove(actualPath);
      return ::testing::AssertionSuccess();
    }
  }
  writeFile(actualPath, *rendered);
  return ::testing::AssertionFailure() << name << " differs from its snapshot (" << a.pixelWidth() << " x "
                                       << a.pixelHeight() << ", " << different << " pixels differ); see " << actualPath;
}

}  // namespace platform::ui
