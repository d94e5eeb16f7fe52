#pragma once

#include <string_view>

#include "Platform/Foundation/Result.h"
#include "examples/demo/DemoHost.h"
#include "examples/demo/FormatStage.h"

namespace demo {

// One family of ad formats as a host uses it, on the shared stage; prints its steps and fails
// with a reason.
class FormatScenario {
 public:
  virtual ~FormatScenario() = default;
  virtual std::string_view title() const = 0;
  virtual platform::Result<void> run(DemoHost& host, FormatStage& stage) = 0;
};

}  // namespace demo
