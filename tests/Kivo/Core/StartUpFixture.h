#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/Duration.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/IndependentSeal.h"
#include "tests/Support/LocalBackend.h"
#include "tests/Support/LogCapture.h"
#include "tools/devserver/DevServer.h"

namespace kivo::testing {

inline constexpr const char* kInfoPlistAppKey = "host-app-key";  // the secret of the encryption routine
inline constexpr const char* kServerAppKey = "server-app-key";   // the configuration's, sent in the header

inline std::string configurationJson(const std::string& extra = "") {
  return std::string(R"({"appKey":")") + kServerAppKey + R"(","platform":"ios","storeId":"1234")" + extra + "}";
}

inline constexpr const char* kAppInfo =
    R"({"feeRate":0.3,"sdkConfig":{"enableMarkerCheckpoints":true},)"
    R"("adUnits":[{"kivoAdUnitId":"inter-1","mediationAdUnitId":"ca-app-pub-1/1","name":"Inter","type":"interstitial"}]})";

// A fresh process: mock time, a new app-data root with Info.plist and the encrypted configuration
// file, and the local development backend on an ephemeral port.
class StartUpFixture : public ::testing::Test {
 protected:
  StartUpFixture() {
    platform::TaskEnvironment::resetProcessState();
    server = makeLocalBackend(root.path(), kServerAppKey, kAppInfo);
    EXPECT_TRUE(server->start().ok());
  }

  ~StartUpFixture() override {
    logCapture.reset();
    platform::TaskEnvironment::resetProcessState();
    env.runUntilIdle();
    server->stop();
  }

  void installHostApp(const std::string& configuration = configurationJson()) {
    ASSERT_TRUE(root.writeInfoPlist({{"KivoAppKey", kInfoPlistAppKey}, {"KivoApiBaseURL", server->baseUrl()}}));
    ASSERT_TRUE(root.writeResource(
        "ios-kivo-key.txt",
        platform::bytesOf(independentSeal(configuration, kInfoPlistAppKey, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}))));
  }

  // Calls initialized(completion:) and runs until it completes (or `limit` of mock time passes).
  std::optional<KivoErrorPtr> startSdk(platform::Duration limit = std::chrono::minutes(1)) {
    std::optional<KivoErrorPtr> result;
    KivoAds::shared().initialized([&](KivoErrorPtr error) {
      completedOnMain = platform::isMainThread();
      result = error;
    });
    advanceUntil([&] { return result.has_value(); }, limit);
    return result;
  }

  // Advances mock time half a second at a time until `done()` holds or `limit` has passed.
  template <class Predicate>
  void advanceUntil(Predicate done, platform::Duration limit) {
    constexpr platform::Duration kStep{0.5};
    for (platform::Duration waited{0}; !done() && waited < limit; waited += kStep) env.advanceBy(kStep);
  }

  std::int64_t requests(devserver::Endpoint endpoint) const { return server->requests().count(endpoint); }
  std::filesystem::path markerFile(const std::string& name) const {
    return root.cachesDirectory() / CrashMarkerStore::kMarkerFolderName / name;
  }

  void captureLog(KivoLogLevel level) {
    KivoLogger::setCurrentLevel(level);
    logCapture.emplace();
  }
  // The lines written since captureLog(), log lines without tag and time.
  std::vector<std::string> logLines() { return logCapture.value().lines(); }

  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
  std::unique_ptr<devserver::DevServer> server;
  bool completedOnMain = false;
  std::optional<LogCapture> logCapture;
};

}  // namespace kivo::testing
