#include "benchmarks/HostApp.h"

#include <cstdlib>
#include <utility>

#include "Kivo/Core/KivoAds.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "benchmarks/BenchmarkLocalBackend.h"

namespace bench {
namespace {

constexpr const char* kConfigurationFile = "ios-kivo-key.txt";
constexpr const char* kConfigurationJson =
    R"({"appKey":"bench-server-app-key","platform":"ios","storeId":"1456789012",)"
    R"("admobKey":"ca-app-pub-3940256099942544~1458002511","apsAppId":"e5b9c3d1-2a4f-4e6b-8c7d-9f0a1b2c3d4e",)"
    R"("apsSlotUUIDs":[{"type":"banner","uuid":"5ab6a4ae-4aa5-43f4-9da4-e30755f2b295"}]})";

}  // namespace

const std::string_view kAppInfo =
    R"({"feeRate":0.3,"sdkConfig":{"enableMarkerCheckpoints":true},"adUnits":[)"
    R"({"kivoAdUnitId":"inter-1","mediationAdUnitId":"ca-app-pub-1/1","name":"Inter","type":"interstitial"},)"
    R"({"kivoAdUnitId":"banner-1","mediationAdUnitId":"ca-app-pub-1/2","name":"Banner","type":"banner"},)"
    R"({"kivoAdUnitId":"native-1","mediationAdUnitId":"ca-app-pub-1/3","name":"Native","type":"native"}]})";

void runMainLoop(platform::Task task) {
  platform::MainQueue::async(std::move(task));
  platform::MainRunLoop::shared().run();
}

void drainMainQueue() {
  runMainLoop([] { platform::MainRunLoop::shared().stop(); });
}

kivo::KivoErrorPtr startSdk() {
  kivo::KivoErrorPtr error;
  runMainLoop([&error] {
    kivo::KivoAds::shared().initialized([&error](kivo::KivoErrorPtr result) {
      error = std::move(result);
      platform::MainRunLoop::shared().stop();
    });
  });
  return error;
}

HostApp::HostApp(Backend backend, Markers markers, std::string_view appInfo) {
  platform::TaskEnvironment::resetProcessState();
  if (markers == Markers::on) {
    kivo::CrashMarkerStore::writeSdkConfig(
        true, *kivo::CrashMarkerStore::markerFileURL(kivo::CrashMarkerStore::kSdkConfigFileName));
  }
  platform::PlistDictionary info{{"KivoAppKey", kInfoPlistAppKey}};
  if (backend == Backend::local) {
    startLocalBackend(appInfo);
    info.insert_or_assign("KivoApiBaseURL", server_->baseUrl());
  }
  auto sealed = kivo::KivoCrypto::encryptToBase64(platform::bytesOf(kConfigurationJson), kInfoPlistAppKey);
  if (!sealed || !root_.writeInfoPlist(info) || !root_.writeResource(kConfigurationFile, platform::bytesOf(*sealed))) {
    std::abort();
  }
}

HostApp::~HostApp() {
  drainMainQueue();
  platform::TaskEnvironment::resetProcessState();
  drainMainQueue();
  if (server_) server_->stop();
}

std::string HostApp::configurationPath() const {
  return platform::Bundle::main()->pathForResource("ios-kivo-key", "txt").value_or("");
}

void HostApp::startLocalBackend(std::string_view appInfo) {
  server_ = bench::startLocalBackend(root_.path(), kServerAppKey, appInfo);
}

}  // namespace bench
