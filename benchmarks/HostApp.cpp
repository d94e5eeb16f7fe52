#include "benchmarks/HostApp.h"

#include <cstdlib>

#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace bench {
namespace {

constexpr const char* kInfoPlistAppKey = "bench-host-app-key";
constexpr const char* kServerAppKey = "bench-server-app-key";
constexpr const char* kConfigurationFile = "ios-kivo-key.txt";
constexpr const char* kConfigurationJson =
    R"({"appKey":"bench-server-app-key","platform":"ios","storeId":"1456789012",)"
    R"("admobKey":"ca-app-pub-3940256099942544~1458002511","apsAppId":"e5b9c3d1-2a4f-4e6b-8c7d-9f0a1b2c3d4e",)"
    R"("apsSlotUUIDs":[{"type":"banner","uuid":"5ab6a4ae-4aa5-43f4-9da4-e30755f2b295"}]})";
constexpr const char* kAppInfo =
    R"({"feeRate":0.3,"sdkConfig":{"enableMarkerCheckpoints":true},"adUnits":[)"
    R"({"kivoAdUnitId":"inter-1","mediationAdUnitId":"ca-app-pub-1/1","name":"Inter","type":"interstitial"},)"
    R"({"kivoAdUnitId":"banner-1","mediationAdUnitId":"ca-app-pub-1/2","name":"Banner","type":"banner"}]})";

}  // namespace

void drainMainQueue() {
  platform::MainQueue::async([] { platform::MainRunLoop::shared().stop(); });
  platform::MainRunLoop::shared().run();
}

HostApp::HostApp(Backend backend) {
  platform::TaskEnvironment::resetProcessState();
  platform::PlistDictionary info{{"KivoAppKey", kInfoPlistAppKey}};
  if (backend == Backend::local) {
    startLocalBackend();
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

void HostApp::startLocalBackend() {
  const auto appInfoFile = root_.path() / "app-info.json";
  if (!platform::FileManager::writeAtomically(appInfoFile, platform::bytesOf(kAppInfo))) std::abort();
  devserver::DevServerOptions options;
  options.appKey = kServerAppKey;
  options.appInfoFile = appInfoFile;
  options.databaseFile = root_.path() / "events.db";
  server_ = std::make_unique<devserver::DevServer>(std::move(options));
  if (!server_->start()) std::abort();
}

}  // namespace bench
