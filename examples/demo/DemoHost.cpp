/*
 * Assembles the app, its backend and the traffic record into one host, and drives the main run
 * loop under a time limit. setUp() serves a first process, and relaunch() joins a second one to a
 * root and backend that already exist; both call launch() before they hand out the host.
 * runMainLoop() blocks until stopMainLoop() is called or the guard expires, and runMainLoopUntil()
 * adds a polled condition to it. endProcess() does its cleaning up by hand, because it exits
 * without running destructors.
 */
#include "examples/demo/DemoHost.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/OneShotTimer.h"
#include "Platform/Runtime/RepeatingTimer.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/DemoResources.h"
#include "examples/demo/ProcessMemory.h"
#include "examples/demo/StopSignalCleanup.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test for __has_feature is on a line of its own because a preprocessor without it could not
// parse the call, even behind an &&.
#define KIVO_DEMO_CHECKS_LEAKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro. Where a compiler offers both signs, the same
// definition is repeated, which the preprocessor accepts.
#define KIVO_DEMO_CHECKS_LEAKS 1
#endif
#ifdef KIVO_DEMO_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace demo {
namespace {

// 0.02 s means about 50 checks a second, so a condition is noticed some 20 ms after it becomes
// true.
constexpr double kPollSeconds = 0.02;

platform::Result<DemoAppRoot> makeApp(const DemoOptions& options, const WorkDirectory& work) {
  if (options.appRoot) {
    auto app = DemoAppRoot::adopt(*options.appRoot);
    if (app) output::step("app root    " + app->path().string() + " (prepared: its Info.plist and ios-kivo-key.txt)");
    return app;
  }
  auto configuration = DemoResources::read("kivo-config.json");
  if (!configuration) return configuration.error();
  // The fresh root lies inside the work directory, so it goes when endProcess() removes that.
  auto app = DemoAppRoot::prepare(work.path() / "app", *configuration);
  if (!app) return app;
  output::step("app root    " + app->path().string() + " (fresh)");
  output::step("            Bundle/Info.plist with KivoAppKey");
  output::step("            Bundle/ios-kivo-key.txt encrypted from config/kivo-config.json (as kivo-config does)");
  return app;
}

platform::Result<std::unique_ptr<DemoBackend>> makeBackend(const DemoOptions& options, const DemoAppRoot& app,
                                                           const WorkDirectory& work) {
  if (options.backend) {
    auto backend = DemoBackend::connect(*options.backend, options.caFile);
    if (backend) output::step("backend     " + (*backend)->origin() + " (running: --backend)");
    if (backend && options.caFile) output::step("            trusting " + options.caFile->string() + " (--ca-file)");
    return backend;
  }
  auto appInfo = DemoResources::read("app-info.json");
  if (!appInfo) return appInfo.error();
  // The server is given the key that this app will send, so the app has to be made before the
  // backend.
  auto backend = DemoBackend::startEmbedded(work.path() / "backend", app.backendAppKey(), *appInfo);
  if (backend) {
    output::step("backend     " + (*backend)->origin() + " (local development backend in this process,");
    output::step("            serving config/app-info.json)");
  }
  return backend;
}

}  // namespace

platform::Result<std::unique_ptr<DemoHost>> DemoHost::setUp(const DemoOptions& options) {
  output::heading("Setting up the app and its backend");
  auto traffic = BackendTraffic::install(options.caFile);
  if (!traffic) return traffic.error();
  auto work = WorkDirectory::make();
  if (!work) return work.error();
  // Done as soon as the directory exists, ahead of the longer steps of set-up; endProcess() takes
  // it back with forget().
  StopSignalCleanup::removeOnStop(work->path());
  auto app = makeApp(options, *work);
  if (!app) return app.error();
  auto backend = makeBackend(options, *app, *work);
  if (!backend) return backend.error();
  // The origin is known only once the backend is there, and it must be in Info.plist before
  // launch(), after which the SDK's first use reads it.
  if (auto pointed = app->pointAt((*backend)->origin()); !pointed) return pointed.error();
  output::step("Info.plist  KivoApiBaseURL = " + (*backend)->origin());
  if (auto launched = app->launch(); !launched) return launched.error();
  return std::unique_ptr<DemoHost>(new DemoHost(options, std::move(work).value(), std::move(app).value(),
                                                std::move(backend).value(), std::move(traffic).value()));
}

platform::Result<std::unique_ptr<DemoHost>> DemoHost::relaunch(const DemoOptions& options) {
  // Neither has a substitute here: a fresh root would hold no marker from the first process, and a
  // new embedded backend would not be the one it uses.
  if (!options.appRoot || !options.backend) return demoError("a relaunch needs the app root and the backend");
  auto traffic = BackendTraffic::install(options.caFile);
  if (!traffic) return traffic.error();
  auto app = DemoAppRoot::adopt(*options.appRoot);
  if (!app) return app.error();
  auto backend = DemoBackend::connect(*options.backend, options.caFile);
  if (!backend) return backend.error();
  if (auto launched = app->launch(); !launched) return launched.error();
  // No work directory is passed, because the root belongs to the process that made it.
  // endProcess() therefore removes nothing in a relaunched process.
  return std::unique_ptr<DemoHost>(new DemoHost(options, std::nullopt, std::move(app).value(),
                                                std::move(backend).value(), std::move(traffic).value()));
}

platform::Result<void> DemoHost::runMainLoop(platform::Task task, double guardSeconds, std::string_view waitingFor) {
  // Tells the guard's stop from an ordinary one, since both end the loop through stopMainLoop().
  bool timedOut = false;
  platform::OneShotTimer guard;
  guard.start(platform::Duration(guardSeconds), [&timedOut] {
    timedOut = true;
    stopMainLoop();
  });
  // Queued and not called directly, so that it runs inside the loop. A task that finishes at once
  // and calls stopMainLoop() then stops a loop that is already running.
  platform::MainQueue::async(std::move(task));
  platform::MainRunLoop::shared().run();
  if (timedOut) {
    char seconds[32];
    // Rounded to whole seconds: a guard of 60 prints as "60".
    std::snprintf(seconds, sizeof seconds, "%.0f", guardSeconds);
    return demoError("nothing happened within " + std::string(seconds) + " s while waiting for " +
                     std::string(waitingFor));
  }
  return {};
}

platform::Result<void> DemoHost::runMainLoopUntil(platform::Task task, std::function<bool()> done, double guardSeconds,
                                                  std::string_view waitingFor) {
  // Belongs to this function and not to the task, because the task returns long before the polling
  // ends.
  platform::RepeatingTimer watch;
  return runMainLoop(
      [&watch, task = std::move(task), done = std::move(done)] {
        task();
        // Takes its own copy of `done`, since the timer goes on calling it after the task that
        // held the first copy has returned.
        auto check = [&watch, done] {
          if (!done()) return;
          watch.stop();
          stopMainLoop();
        };
        // Started before the direct check that follows. If the condition already holds, that check
        // stops a running timer and the loop without waiting for the first tick; in the other
        // order the timer would start after its own stop.
        watch.start(platform::Duration(kPollSeconds), check);
        check();
      },
      guardSeconds, waitingFor);
}

void DemoHost::stopMainLoop() { platform::MainRunLoop::shared().stop(); }

void DemoHost::reportMemory(std::string_view when) const {
  if (!options_.reportMemory) return;
  const auto memory = ProcessMemory::read();
  output::step("memory " + std::string(when) + ": " + (memory ? memory->describe() : "unknown (no /proc/self/status)"));
}

void DemoHost::endProcess(int status) {
  // Done first, because the directory is about to be removed here.
  StopSignalCleanup::forget();
  if (workDirectory_) workDirectory_->remove();
  // _Exit does not flush the C streams, so output still buffered would be lost without this.
  std::fflush(nullptr);
#ifdef KIVO_DEMO_CHECKS_LEAKS
  // _Exit skips the leak check that AddressSanitizer runs at exit. This one ends the process with
  // the sanitizer's status when it finds a leak.
  __lsan_do_leak_check();
#endif
  std::_Exit(status);
}

}  // namespace demo
