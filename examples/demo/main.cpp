// The demo host app: a headless app that runs the Kivo SDK end to end on its main run loop,
// against the local development backend. Scenarios run in order; the first failure ends it.
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "examples/demo/AdFormatsScenario.h"
#include "examples/demo/CrashReportScenario.h"
#include "examples/demo/DemoHost.h"
#include "examples/demo/DemoOptions.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/StartUpScenario.h"
#include "examples/demo/StopSignalCleanup.h"

using namespace demo;

namespace {

constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

int failed(const platform::ErrorPtr& error) {
  output::failure(error);
  return kFailed;
}

int secondLaunch(const DemoOptions& options) {
  auto host = DemoHost::relaunch(options);
  if (!host) return failed(host.error());
  if (auto ran = CrashReportScenario::runSecondLaunch(**host); !ran) return failed(ran.error());
  return 0;
}

int runScenarios(DemoHost& host) {
  StartUpScenario startUp;
  AdFormatsScenario formats;
  CrashReportScenario crashReport;
  for (Scenario* scenario : std::initializer_list<Scenario*>{&startUp, &formats, &crashReport}) {
    if (auto ran = scenario->run(host); !ran) return failed(ran.error());
  }

  output::heading("What the backend received");
  auto readOut = host.backend().readOut();
  if (!readOut) return failed(readOut.error());
  output::block(*readOut);
  if (auto agreed = formats.printAgreement(host); !agreed) return failed(agreed.error());
  formats.printPictures();
  output::heading("Done: every step worked.");
  return 0;
}

int firstLaunch(const DemoOptions& options) {
  // Before the SDK or the backend start a thread.
  StopSignalCleanup::start();
  std::printf("Kivo demo: the SDK in a headless host app, against the local development backend\n");
  auto host = DemoHost::setUp(options);
  if (!host) {
    StopSignalCleanup::forget();
    return failed(host.error());
  }
  (*host)->endProcess(runScenarios(**host));
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parseDemoOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::fprintf(stderr, "kivo-demo: %s\n\n%s", options.error()->localizedDescription().c_str(),
                 demoUsageText().c_str());
    return kBadArguments;
  }
  if (options->help) {
    std::fputs(demoUsageText().c_str(), stdout);
    return 0;
  }
  return options->secondLaunch ? secondLaunch(*options) : firstLaunch(*options);
}
