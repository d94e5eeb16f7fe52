#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/Task.h"
#include "tools/devserver/DevServer.h"

namespace bench {

// The app info's interstitial unit and its mediation unit ID.
inline constexpr const char* kInterstitialUnitId = "inter-1";
inline constexpr const char* kInterstitialMediationAdUnitId = "ca-app-pub-1/1";
// Its native unit, with no refresh interval: the view loads when the host asks.
inline constexpr const char* kNativeUnitId = "native-1";
inline constexpr const char* kNativeMediationAdUnitId = "ca-app-pub-1/3";

// The keys a shipped host app and its backend hold.
inline constexpr const char* kInfoPlistAppKey = "bench-host-app-key";
inline constexpr const char* kServerAppKey = "bench-server-app-key";

// Runs `task` on the main thread, then the main run loop until something stops it.
void runMainLoop(platform::Task task);
// Runs what the main queue holds now, then returns.
void drainMainQueue();
// The host's start-up call on its main thread, KivoAds' initialized(completion), with the main run
// loop run until the completion; its error.
kivo::KivoErrorPtr startSdk();

// Where the host app's backend is: the compiled-in origin, as a shipped app has it (never reached
// here), or the local backend, named by the Info.plist override.
enum class Backend { compiledIn, local };
// Crash markers are on from the launch after an app info enabled them ("sdkConfig.json").
enum class Markers { off, on };

// The app info the local backend serves: the three units above, fee rate 0.3, crash markers enabled.
extern const std::string_view kAppInfo;

// A host app as shipped (Info.plist, encrypted configuration file) in a fresh process state; the
// state is torn down again at the end of the benchmark.
class HostApp {
 public:
  explicit HostApp(Backend backend, Markers markers = Markers::off, std::string_view appInfo = kAppInfo);
  ~HostApp();
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  const devserver::DevServer& server() const { return *server_; }
  std::string configurationPath() const;
  // As at the app's next launch: the main bundle and the standard defaults are read anew when next
  // asked for.
  void relaunch() const { root_.relaunch(); }

 private:
  void startLocalBackend(std::string_view appInfo);

  platform::testing::TemporaryAppRoot root_;
  std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace bench
