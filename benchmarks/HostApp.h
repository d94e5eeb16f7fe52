#pragma once

#include <memory>

#include "Platform/Foundation/TemporaryAppRoot.h"
#include "tools/devserver/DevServer.h"

namespace bench {

// The app info's interstitial unit and its mediation unit ID.
inline constexpr const char* kInterstitialUnitId = "inter-1";
inline constexpr const char* kInterstitialMediationAdUnitId = "ca-app-pub-1/1";

// Runs what the main queue holds now, then returns.
void drainMainQueue();

// Where the host app's backend is: the compiled-in origin, as a shipped app has it (never reached
// here), or the local backend, named by the Info.plist override.
enum class Backend { compiledIn, local };

// A host app as shipped (Info.plist, encrypted configuration file) in a fresh process state; the
// state is torn down again at the end of the benchmark.
class HostApp {
 public:
  explicit HostApp(Backend backend);
  ~HostApp();
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

 private:
  void startLocalBackend();

  platform::testing::TemporaryAppRoot root_;
  std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace bench
