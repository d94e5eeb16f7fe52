// The demo host app: a headless app that runs the Kivo SDK end to end on its main run loop,
// against the local development backend. Scenarios run in order; the first failure ends it.
#include <initializer_list>
#include <string>
#include <vector>

#include "examples/demo/AdFormatsScenario.h"
#include "examples/demo/CrashReportScenario.h"
#include "examples/demo/DemoHost.h"
#include "examples/demo/DemoLaunch.h"
#include "examples/demo/DemoOptions.h"
#include "examples/demo/StartUpScenario.h"

using namespace demo;

namespace {

int secondLaunch(const DemoOptions& options) {
  auto host = DemoHost::relaunch(options);
  if (!host) return DemoLaunch::failed(host.error());
  if (auto ran = CrashReportScenario::runSecondLaunch(**host); !ran) return DemoLaunch::failed(ran.error());
  return 0;
}

int runScenarios(DemoHost& host) {
  StartUpScenario startUp;
  AdFormatsScenario formats;
  CrashReportScenario crashReport;
  for (Scenario* scenario : std::initializer_list<Scenario*>{&startUp, &formats, &crashReport}) {
    if (auto ran = scenario->run(host); !ran) return DemoLaunch::failed(ran.error());
  }
  return DemoLaunch::finish(host, formats);
}

}  // namespace

int main(int argc, char** argv) {
  return DemoLaunch::main(
      "kivo-demo", std::vector<std::string>(argv + 1, argv + argc), demoUsageText(), [](const DemoOptions& options) {
        if (options.secondLaunch) return secondLaunch(options);
        return DemoLaunch::firstLaunch(
            options, "Kivo demo: the SDK in a headless host app, against the local development backend", runScenarios);
      });
}
