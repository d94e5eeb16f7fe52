#pragma once

#include <string_view>

#include "Platform/Foundation/Result.h"
#include "examples/demo/DemoHost.h"

namespace demo {

// One thing the demo shows, run in order by main(); each prints its steps and fails with a reason.
class Scenario {
 public:
  virtual ~Scenario() = default;
  virtual std::string_view title() const = 0;
  virtual platform::Result<void> run(DemoHost& host) = 0;
};

}  // namespace demo
