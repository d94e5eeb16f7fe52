#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Error.h"
#include "examples/demo/AdFormatsScenario.h"
#include "examples/demo/DemoHost.h"
#include "examples/demo/DemoOptions.h"

// How a demo host app's process runs, whichever language its own code is in: the arguments, the
// first launch on a fresh app and backend, and the read-out that ends it.
namespace demo::DemoLaunch {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// main(): the options of `arguments` (after the program name), or the usage text and its status;
// `launch` with them.
int main(std::string_view program, const std::vector<std::string>& arguments, const std::string& usage,
         const std::function<int(const DemoOptions&)>& launch);

// Prints why the demo failed; kFailed.
int failed(const platform::ErrorPtr& error);

// The first launch: stop signals taken care of before any thread starts, `greeting`, the app and
// its backend set up, then `run` on them; ends the process with what `run` returned.
int firstLaunch(const DemoOptions& options, std::string_view greeting, const std::function<int(DemoHost&)>& run);

// After the formats: what the backend received, whether it agrees with what the demo's ads did, the
// pictures, and the last line; 0, or kFailed with the reason printed.
int finish(DemoHost& host, const AdFormatsScenario& formats);

}  // namespace demo::DemoLaunch
