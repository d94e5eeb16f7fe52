#include "examples/demo/CrashReportScenario.h"

#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Kivo/Core/SessionId.h"
#include "Kivo/Telemetry/CrashMarkerStore.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Runtime/Clock.h"
#include "Platform/Runtime/RepeatingTimer.h"
#include "examples/demo/ChildProcess.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/DemoResources.h"
#include "examples/demo/HostStartUp.h"

namespace demo {
namespace {

namespace store = kivo::CrashMarkerStore;
using kivo::CrashMarkerCheckpoint;

constexpr const char* kCrashedStep = "Vungle:preparing";
constexpr double kArrivalGuardSeconds = 60;
constexpr auto kArrivalPollInterval = std::chrono::milliseconds(50);
constexpr double kInputPollSeconds = 0.05;

// The marker the SDK writes just before a network's start, as it stands when the process dies
// there: same record, same encoder, same file.
platform::Result<std::string> leaveCrashMarker() {
  const std::string name = store::flagFileName(CrashMarkerCheckpoint::adNetworkInit);
  const auto location = store::markerFileURL(name);
  if (!location) return demoError("the app has no Caches directory for its crash markers");
  std::optional<kivo::AppLifecycleEvent> lifecycle;
  if (auto lifecycleFile = store::markerFileURL(store::kLifecycleFileName)) {
    lifecycle = store::readLifecycleEvent(*lifecycleFile);
  }
  const kivo::CrashMarkerInfo marker{platform::Clock::current().now(), CrashMarkerCheckpoint::adNetworkInit,
                                     kivo::CheckpointMetadata{kivo::CheckpointMetadata::AdNetworkInit{kCrashedStep}},
                                     lifecycle, kivo::currentSessionId()};
  store::writeMarker(marker, *location);
  if (store::readMarker(*location) != marker)
    return demoError("could not write the crash marker " + location->string());
  return std::string(store::kMarkerFolderName) + "/" + name;
}

// Until the backend has more uploads than `before`, launch 2 ends, or the guard passes.
platform::Result<std::int64_t> waitForUpload(DemoBackend& backend, std::int64_t before, ChildProcess& launch) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kArrivalGuardSeconds);
  for (;;) {
    auto received = backend.uploadsReceived();
    if (!received)
      return demoError("cannot read what reached the backend: " + received.error()->localizedDescription());
    if (*received > before) return *received - before;
    if (auto status = launch.exitStatus()) {
      return demoError("launch 2 ended (exit status " + std::to_string(*status) +
                       ") before its crash report reached the backend");
    }
    if (std::chrono::steady_clock::now() > deadline) {
      return demoError("launch 2's crash report did not reach the backend within 60 s");
    }
    std::this_thread::sleep_for(kArrivalPollInterval);
  }
}

}  // namespace

platform::Result<void> CrashReportScenario::run(DemoHost& host) {
  output::heading(title());
  auto marker = leaveCrashMarker();
  if (!marker) return marker.error();
  output::step("Simulating launch 1 dying while Vungle starts: the demo leaves the marker the SDK writes");
  output::step("before that step when crash markers are on (as they are from now on, sdkConfig.json kept),");
  output::step(*marker + " (ad_network_init, \"" + kCrashedStep + "\"), in the SDK's record format.");

  auto before = host.backend().uploadsReceived();
  if (!before) return demoError("cannot read what reached the backend: " + before.error()->localizedDescription());
  auto program = DemoResources::executable();
  if (!program) return program.error();
  output::step("Starting launch 2: " + program->filename().string() + " --second-launch --app-root " +
               host.app().path().string() + " --backend " + host.backend().origin());
  output::flush();
  auto launch = ChildProcess::spawn(
      *program, {"--second-launch", "--app-root", host.app().path().string(), "--backend", host.backend().origin()});
  if (!launch) return launch.error();

  auto arrived = waitForUpload(host.backend(), *before, **launch);
  (*launch)->closeInput();
  const int status = (*launch)->wait();
  if (!arrived) return arrived.error();
  if (status != 0) return demoError("launch 2 failed (exit status " + std::to_string(status) + ")");
  output::heading("Back in the first process");
  output::step("Launch 2's crash report reached the backend (" + std::to_string(*arrived) + " upload" +
               (*arrived == 1 ? "" : "s") + "); launch 2 has ended");
  return {};
}

platform::Result<void> CrashReportScenario::runSecondLaunch(DemoHost& host) {
  output::heading("Launch 2 (a new process, pid " + std::to_string(::getpid()) + ", on the same app root)");
  const std::string name = store::flagFileName(CrashMarkerCheckpoint::adNetworkInit);
  const auto location = store::markerFileURL(name);
  if (!location || !platform::FileManager::fileExists(*location)) return demoError("no crash marker waiting: " + name);
  output::step("Waiting in the marker folder: " + name + "; the SDK reports it when start-up begins");
  output::flush();

  auto outcome = HostStartUp::run(host);
  if (!outcome) return outcome.error();
  if (outcome->error) return demoError("start-up failed: " + outcome->error->debugDescription());
  output::step(std::string("Start-up completed with no error; crash markers in this launch: ") +
               (store::markerCheckpointsEnabled() ? "on (sdkConfig.json kept by launch 1)" : "off"));
  output::step("Staying up until the demo has seen the report arrive");
  output::flush();

  platform::RepeatingTimer watch;
  return host.runMainLoop(
      [&watch] {
        watch.start(platform::Duration(kInputPollSeconds), [&watch] {
          if (!ChildProcess::parentClosedInput()) return;
          watch.stop();
          DemoHost::stopMainLoop();
        });
      },
      kArrivalGuardSeconds, "the first launch to see the report");
}

}  // namespace demo
