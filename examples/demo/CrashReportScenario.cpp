/*
 * Plays a crash and its report across two processes. run(), in the first, writes a crash marker
 * through the SDK's own store, then starts the demo's executable with --second-launch and waits
 * for its exit status. runSecondLaunch(), in the second, checks that the marker is there, runs the
 * start-up and waits for the backend's answer to the upload. The processes share the app root and
 * the backend, both passed as arguments, so the marker has to be on disk before the second one
 * starts.
 */
#include "examples/demo/CrashReportScenario.h"

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Runtime/Clock.h"
#include "examples/demo/BackendDiagnosis.h"
#include "examples/demo/ChildProcess.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/DemoResources.h"
#include "examples/demo/HostStartUp.h"
#include "examples/demo/SavedEventBacklog.h"

namespace demo {
namespace {

namespace store = kivo::CrashMarkerStore;
using kivo::CrashMarkerCheckpoint;

constexpr const char* kCrashedStep = "Vungle:preparing";
constexpr double kArrivalGuardSeconds = 60;

// The marker the SDK writes just before a network's start, as it stands when the process dies
// there: same record, same encoder, same file.
platform::Result<std::string> leaveCrashMarker() {
  const std::string name = store::flagFileName(CrashMarkerCheckpoint::adNetworkInit);
  const auto location = store::markerFileURL(name);
  if (!location) return demoError("the app has no Caches directory for its crash markers");
  // Stays empty when the lifecycle file has no location; the marker is then written without that
  // event.
  std::optional<kivo::AppLifecycleEvent> lifecycle;
  if (auto lifecycleFile = store::markerFileURL(store::kLifecycleFileName)) {
    lifecycle = store::readLifecycleEvent(*lifecycleFile);
  }
  const kivo::CrashMarkerInfo marker{platform::Clock::current().now(), CrashMarkerCheckpoint::adNetworkInit,
                                     kivo::CheckpointMetadata{kivo::CheckpointMetadata::AdNetworkInit{kCrashedStep}},
                                     lifecycle, kivo::currentSessionId()};
  store::writeMarker(marker, *location);
  // No result of writeMarker() is looked at, so reading the file back is what detects a failed
  // write. The whole record is compared, so a field lost on the way to disk and back fails here
  // too.
  if (store::readMarker(*location) != marker)
    return demoError("could not write the crash marker " + location->string());
  return std::string(store::kMarkerFolderName) + "/" + name;
}

// Runs the main loop until the SDK has its answer to the upload and has done with it: accepted, or
// not and the batch kept (the saved backlog changed from `backlogBefore`); or the first launch ended.
platform::Result<BackendExchange> awaitUpload(DemoHost& host,
                                              const std::optional<platform::PlistValue>& backlogBefore) {
  const std::string url = host.backend().endpointURL(kivo::KivoApi::Endpoint::analyticsEvents);
  std::optional<BackendExchange> upload;
  bool settled = false;
  // The task is empty because start-up has already run; the loop only has to turn while the
  // condition is polled.
  auto waited = host.runMainLoopUntil([] {},
                                      [&] {
                                        upload = host.traffic().latest("POST", url);
                                        // A refused upload is not enough to stop on: the SDK may
                                        // still be dealing with the answer. For a refusal the poll
                                        // goes on until the saved backlog differs from
                                        // `backlogBefore`, while an accepted upload settles at
                                        // once.
                                        settled =
                                            upload && (upload->accepted() || savedEventBacklog() != backlogBefore);
                                        // The end of the first process also stops the loop, but
                                        // leaves `settled` false, which is how the code below
                                        // tells the two apart.
                                        return settled || ChildProcess::parentClosedInput();
                                      },
                                      kArrivalGuardSeconds, "the backend's answer to the upload");
  if (!waited) return waited.error();
  if (!settled) return demoError("the first launch has ended");
  // `settled` is true only if `upload` holds a value, so this dereference has one.
  return *upload;
}

}  // namespace

platform::Result<void> CrashReportScenario::run(DemoHost& host) {
  output::heading(title());
  auto marker = leaveCrashMarker();
  if (!marker) return marker.error();
  output::step("Simulating launch 1 dying while Vungle starts: the demo leaves the marker the SDK writes");
  output::step("before that step when crash markers are on (as they are from now on, sdkConfig.json kept),");
  output::step(*marker + " (ad_network_init, \"" + kCrashedStep + "\"), in the SDK's record format.");

  auto program = DemoResources::executable();
  if (!program) return program.error();
  std::vector<std::string> arguments{"--second-launch", "--app-root", host.app().path().string(), "--backend",
                                     host.backend().origin()};
  // Launch 2 builds its own connections, so it needs the same CA file to reach the same backend.
  if (host.options().caFile) arguments.insert(arguments.end(), {"--ca-file", host.options().caFile->string()});
  // This string is for display. The child gets the vector, so an argument with a space stays one
  // argument there, though it is printed without quotes.
  std::string command = program->filename().string();
  for (const auto& argument : arguments) command += " " + argument;
  output::step("Starting launch 2: " + command);
  // Both processes write to the same output. Text still buffered here would appear after launch
  // 2's lines.
  output::flush();
  // `launch` keeps the pipe's write end open until this function returns, and wait() does not
  // close it. While run() waits, launch 2 therefore sees end of file only if this process dies.
  auto launch = ChildProcess::spawn(*program, arguments);
  if (!launch) return launch.error();

  // Launch 2 ends once the backend has answered its upload; each of its waits has a guard.
  const int status = (*launch)->wait();
  // Non-zero also covers a launch 2 killed by a signal, reported as 128 + N.
  if (status != 0) return demoError("launch 2 failed (exit status " + std::to_string(status) + "), as it says above");
  output::heading("Back in the first process");
  output::step("Launch 2 has ended; the backend accepted its crash report");
  return {};
}

platform::Result<void> CrashReportScenario::runSecondLaunch(DemoHost& host) {
  output::heading("Launch 2 (a new process, pid " + std::to_string(::getpid()) + ", on the same app root)");
  // The same checkpoint as in leaveCrashMarker(), so both processes arrive at the same file name.
  // Changing it in one place alone makes the check below fail.
  const std::string name = store::flagFileName(CrashMarkerCheckpoint::adNetworkInit);
  const auto location = store::markerFileURL(name);
  if (!location || !platform::FileManager::fileExists(*location)) return demoError("no crash marker waiting: " + name);
  output::step("Waiting in the marker folder: " + name + "; the SDK reports it when start-up begins");
  output::flush();

  // Read before start-up, because the upload may be answered while start-up still runs. Read
  // afterwards, it could already contain the change that awaitUpload() looks for, and a refused
  // upload would then wait until the guard ends it.
  const auto backlogBefore = savedEventBacklog();
  auto outcome = HostStartUp::run(host);
  if (!outcome) return outcome.error();
  output::step(std::string("Start-up completed with no error; crash markers in this launch: ") +
               (store::markerCheckpointsEnabled() ? "on (sdkConfig.json kept by launch 1)" : "off"));
  output::step("Waiting for the backend's answer to the SDK's upload of the report");
  output::flush();

  auto upload = awaitUpload(host, backlogBefore);
  if (!upload) return upload.error();
  // awaitUpload() also succeeds for a refused upload once the backlog has changed, so acceptance
  // is decided here.
  if (!upload->accepted()) return demoError(BackendDiagnosis::uploadNotAccepted(*upload));
  output::step("The backend accepted the upload (" + std::to_string(*upload->status) + ")");
  output::flush();
  return {};
}

}  // namespace demo
