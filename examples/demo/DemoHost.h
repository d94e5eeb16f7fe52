#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/Task.h"
#include "examples/demo/BackendTraffic.h"
#include "examples/demo/DemoAppRoot.h"
#include "examples/demo/DemoBackend.h"
#include "examples/demo/DemoOptions.h"
#include "examples/demo/WorkDirectory.h"

namespace demo {

// The host app the scenarios run in: its app root, the backend it talks to, and its main thread,
// which runs the main run loop as an app's does.
class DemoHost {
 public:
  // The first launch: the app (fresh, or the one of --app-root) and the backend (embedded, or
  // --backend), with Info.plist pointed at the backend; every step printed.
  static platform::Result<std::unique_ptr<DemoHost>> setUp(const DemoOptions& options);
  // A later launch of the same app, in a process of its own that the first one started.
  static platform::Result<std::unique_ptr<DemoHost>> relaunch(const DemoOptions& options);

  const DemoOptions& options() const { return options_; }
  const DemoAppRoot& app() const { return app_; }
  DemoBackend& backend() { return *backend_; }
  // What the backend answered the SDK in this process.
  const BackendTraffic& traffic() const { return *traffic_; }

  // Runs `task` on the main thread, then the main run loop until stopMainLoop() or until
  // `guardSeconds` of real time pass without it: then an error naming what it was `waitingFor`.
  platform::Result<void> runMainLoop(platform::Task task, double guardSeconds, std::string_view waitingFor);
  // The same, stopping by itself once `done` holds; `done` is asked on the main thread after
  // `task` and then every few milliseconds.
  platform::Result<void> runMainLoopUntil(platform::Task task, std::function<bool()> done, double guardSeconds,
                                          std::string_view waitingFor);
  static void stopMainLoop();

  // With --report-memory, a line with the process's peak and resident memory at that moment
  // ("memory <when>: VmHWM ... kB, VmRSS ... kB").
  void reportMemory(std::string_view when) const;

  // Removes the temporary directory and ends the process at once, with `status`. The SDK keeps
  // its connections to the embedded backend for the whole process, so the backend's graceful stop
  // would wait for them to time out; like an app's, this process is ended, not unwound.
  [[noreturn]] void endProcess(int status);

 private:
  DemoHost(DemoOptions options, std::optional<WorkDirectory> workDirectory, DemoAppRoot app,
           std::unique_ptr<DemoBackend> backend, std::shared_ptr<BackendTraffic> traffic)
      : options_(std::move(options)),
        workDirectory_(std::move(workDirectory)),
        app_(std::move(app)),
        backend_(std::move(backend)),
        traffic_(std::move(traffic)) {}

  const DemoOptions options_;
  // Declared before what lives in it: removed last.
  std::optional<WorkDirectory> workDirectory_;
  const DemoAppRoot app_;
  std::unique_ptr<DemoBackend> backend_;
  std::shared_ptr<BackendTraffic> traffic_;
};

}  // namespace demo
