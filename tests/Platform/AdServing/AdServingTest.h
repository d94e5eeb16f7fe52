#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "Platform/UI/Views/ViewController.h"
#include "Platform/UI/Views/Window.h"

namespace platform::adserving {

// A test with the manual clock, a fresh script and call log, and a key window whose root view
// controller ads can be presented over.
class AdServingTest : public ::testing::Test {
 protected:
  AdServingTest();
  ~AdServingTest() override;

  // The AdMob calls recorded so far, as "call value".
  std::vector<std::string> adMobCalls() const;

  TaskEnvironment env;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::ViewController> root;
};

// What a delegate heard, in order; "@background" marks a call off the main thread.
struct Heard {
  std::vector<std::string> events;
  void add(std::string event);
};

}  // namespace platform::adserving
