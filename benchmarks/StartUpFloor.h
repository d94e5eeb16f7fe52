#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Runtime/Task.h"
#include "benchmarks/HostApp.h"
#include "benchmarks/PlainMarkerFile.h"

namespace bench {

// What any start-up spends, with none of the SDK's code: the file work and thread hops that
// initialized(completion:) must make, each done the plainest fast way. On the host's main thread,
// the look for the previous run's markers; in a background task, the GET of the app info, its
// parse, the app-info cache and "sdkConfig.json" (each rewritten only when it changed, as the user
// defaults and the marker store do); back on the main thread, the ad networks one after the other
// (privacy calls and starts of the ad-network stand-ins), the five starts that run off the main
// thread each a trip to the pool and back; then the task again and the completion on the main
// thread. With markers on, each marker reads the lifecycle file, then is one pwrite() into its flag
// file (PlainMarkerFile.h); each of the three flags is unlinked once when its step ends, with
// markers off too.
class StartUpFloor {
 public:
  StartUpFloor(const devserver::DevServer& server, Markers markers);
  ~StartUpFloor();
  StartUpFloor(const StartUpFloor&) = delete;
  StartUpFloor& operator=(const StartUpFloor&) = delete;

  // The host's call on its main thread, the main run loop run until the completion; false when no
  // app info arrived.
  bool run();

 private:
  enum Flag : std::size_t { sdkInit, configFetch, adNetworkInit, flagCount };

  void lookForPreviousRun() const;
  void fetchAppInfo();
  void received(platform::Result<platform::DataResponse> reply);
  void startNetwork(std::size_t index);
  void finish(bool succeeded);
  void saveAppInfoCache(const platform::Bytes& body);
  void saveSdkConfig(std::string_view text);
  void mark(Flag flag, std::string_view metadata);
  void unmark(Flag flag);

  const bool markers_;
  const std::string appInfoUrl_;
  const std::filesystem::path folder_;
  const std::filesystem::path appInfoCache_;
  const std::filesystem::path sdkConfig_;
  const std::filesystem::path lifecycleFile_;
  std::array<PlainMarkerFile, flagCount> markerFiles_;
  platform::Bytes cachedAppInfo_;
  bool tracking_ = false;
  bool succeeded_ = false;
};

}  // namespace bench
