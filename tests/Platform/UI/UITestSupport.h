#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Geometry/Rect.h"
#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/Window.h"

namespace platform::ui {

// A test with the manual clock and a 390 x 844 window (a phone in portrait).
class UITest : public ::testing::Test {
 protected:
  UITest();

  TaskEnvironment env;
  std::shared_ptr<Window> window;
};

// A plain view with autoresizing-mask translation off, added to `parent`.
std::shared_ptr<View> addConstrainedView(const std::shared_ptr<View>& parent);

::testing::AssertionResult rectNear(const Rect& actual, const Rect& expected, double tolerance = 0.01);
#define EXPECT_RECT(actual, ...) EXPECT_TRUE(::platform::ui::rectNear((actual), Rect{__VA_ARGS__}))

// Renders `view` and compares it with <directory>/<name>.png, within a small per-pixel tolerance.
// A mismatch writes <name>.actual.png beside it; a missing picture is written and fails.
::testing::AssertionResult matchesSnapshot(View& view, const std::filesystem::path& directory, const std::string& name);

}  // namespace platform::ui
