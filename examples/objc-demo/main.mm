// The demo host app in Objective-C: the same headless app as examples/demo, whose own code reaches
// the SDK only through the KivoObjC classes and their delegates. Scenarios run in order; the first
// failure ends it.
#import <Foundation/Foundation.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "examples/demo/AdFormatsScenario.h"
#include "examples/demo/DemoLaunch.h"
#include "examples/demo/DemoOptions.h"
#include "examples/demo/StartUpScenario.h"
#import "examples/objc-demo/DemoAppScreen.h"
#import "examples/objc-demo/ObjCBannerAds.h"
#import "examples/objc-demo/ObjCFullScreenAds.h"
#import "examples/objc-demo/ObjCHostStartUp.h"
#import "examples/objc-demo/ObjCLightPopupAds.h"
#import "examples/objc-demo/ObjCNativeAds.h"

using namespace demo;

namespace {

std::string usageText() {
  return R"(Usage: kivo-objc-demo [--app-root DIR] [--backend ORIGIN [--ca-file FILE]] [--out DIR] [--report-memory]

Runs the Kivo SDK end to end from an Objective-C host app, through the KivoObjC classes and their
delegates, against the local development backend: start-up through KivoObjCAds, then an
interstitial, a rewarded ad, a banner view, a native view and a light popup against the test ads
of config/test-ads.json, and what the backend received beside what the host's ads did.

)" + demoOptionsText();
}

std::vector<std::unique_ptr<FormatScenario>> formatsOn(const DemoAppScreen& screen) {
  std::vector<std::unique_ptr<FormatScenario>> formats;
  formats.push_back(std::make_unique<ObjCFullScreenAds>(screen));
  formats.push_back(std::make_unique<ObjCBannerAds>(screen));
  formats.push_back(std::make_unique<ObjCNativeAds>(screen));
  formats.push_back(std::make_unique<ObjCLightPopupAds>(screen));
  return formats;
}

int runScenarios(DemoHost& host) {
  @autoreleasepool {
    DemoAppScreen screen;
    StartUpScenario startUp(ObjCHostStartUp::kStartCall, ObjCHostStartUp::start());
    AdFormatsScenario formats(formatsOn(screen), [&screen] { return screen.show(); });
    for (Scenario* scenario : std::initializer_list<Scenario*>{&startUp, &formats}) {
      if (auto ran = scenario->run(host); !ran) return DemoLaunch::failed(ran.error());
    }
    return DemoLaunch::finish(host, formats);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return DemoLaunch::main("kivo-objc-demo", std::vector<std::string>(argv + 1, argv + argc), usageText(),
                          [](const DemoOptions& options) {
                            if (options.secondLaunch) {
                              std::fprintf(stderr, "kivo-objc-demo: --second-launch is kivo-demo's own\n");
                              return DemoLaunch::kBadArguments;
                            }
                            return DemoLaunch::firstLaunch(
                                options,
                                "Kivo Objective-C demo: the SDK through its KivoObjC classes in a headless host app, "
                                "against the local development backend",
                                runScenarios);
                          });
}
