// Start-up costs on a host app's real main run loop, each paired with its baseline:
//   CoreAssembly  the first use of KivoAds in a shipped app (key, configuration file, backend client,
//                 core service, event logger)        vs reading, decrypting and parsing the configuration
//   StartUp       initialized(completion:) against the local backend, completion on the main thread
//                                                    vs one GET of the app info over loopback, answer on
//                                                      the main thread
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Kivo/Core/KivoAds.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoSdkVersion.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tools/devserver/DevServer.h"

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

// Runs what the main queue holds now, then returns.
void drainMainQueue() {
  platform::MainQueue::async([] { platform::MainRunLoop::shared().stop(); });
  platform::MainRunLoop::shared().run();
}

// Where the host app's backend is: the compiled-in origin, as a shipped app has it (never reached
// here), or the local backend, named by the Info.plist override.
enum class Backend { compiledIn, local };

// A host app as shipped (Info.plist, encrypted configuration file) in a fresh process state; the
// state is torn down again at the end of the benchmark.
class HostApp {
 public:
  explicit HostApp(Backend backend) {
    platform::TaskEnvironment::resetProcessState();
    platform::PlistDictionary info{{"KivoAppKey", kInfoPlistAppKey}};
    if (backend == Backend::local) {
      startLocalBackend();
      info.insert_or_assign("KivoApiBaseURL", server_->baseUrl());
    }
    auto sealed = kivo::KivoCrypto::encryptToBase64(platform::bytesOf(kConfigurationJson), kInfoPlistAppKey);
    if (!sealed || !root_.writeInfoPlist(info) ||
        !root_.writeResource(kConfigurationFile, platform::bytesOf(*sealed))) {
      std::abort();
    }
  }
  ~HostApp() {
    drainMainQueue();
    platform::TaskEnvironment::resetProcessState();
    drainMainQueue();
    if (server_) server_->stop();
  }
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  const devserver::DevServer& server() const { return *server_; }
  std::string configurationPath() const {
    return platform::Bundle::main()->pathForResource("ios-kivo-key", "txt").value_or("");
  }

 private:
  void startLocalBackend() {
    const auto appInfoFile = root_.path() / "app-info.json";
    if (!platform::FileManager::writeAtomically(appInfoFile, platform::bytesOf(kAppInfo))) std::abort();
    devserver::DevServerOptions options;
    options.appKey = kServerAppKey;
    options.appInfoFile = appInfoFile;
    options.databaseFile = root_.path() / "events.db";
    server_ = std::make_unique<devserver::DevServer>(std::move(options));
    if (!server_->start()) std::abort();
  }

  platform::testing::TemporaryAppRoot root_;
  std::unique_ptr<devserver::DevServer> server_;
};

void BM_CoreAssembly(benchmark::State& state) {
  HostApp app(Backend::compiledIn);
  for (auto _ : state) {
    benchmark::DoNotOptimize(&kivo::KivoAds::shared());
    state.PauseTiming();
    // What the assembly left for the main thread runs, then the next iteration meets a new process.
    drainMainQueue();
    platform::TaskEnvironment::resetProcessState();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CoreAssembly);

void BM_CoreAssembly_Baseline(benchmark::State& state) {
  HostApp app(Backend::compiledIn);
  const std::string path = app.configurationPath();
  for (auto _ : state) {
    auto text = platform::FileManager::contents(path);
    auto combined = platform::crypto::base64Decode(platform::stringOf(*text));
    auto box = platform::crypto::SealedBox::fromCombined(*combined);
    auto plaintext = platform::crypto::aesGcmOpen(platform::crypto::sha256(platform::bytesOf(kInfoPlistAppKey)), *box);
    auto json = platform::parseJson(*plaintext);
    if (!json) state.SkipWithError("configuration did not parse");
    benchmark::DoNotOptimize(json);
  }
}
BENCHMARK(BM_CoreAssembly_Baseline);

// Each iteration is a host's call on its main thread; the main run loop runs until the completion.
void BM_StartUp(benchmark::State& state) {
  HostApp app(Backend::local);
  kivo::KivoAds& ads = kivo::KivoAds::shared();
  for (auto _ : state) {
    kivo::KivoErrorPtr error;
    platform::MainQueue::async([&] {
      ads.initialized([&](kivo::KivoErrorPtr result) {
        error = std::move(result);
        platform::MainRunLoop::shared().stop();
      });
    });
    platform::MainRunLoop::shared().run();
    if (error) state.SkipWithError(error->message().c_str());
  }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUp_Baseline(benchmark::State& state) {
  HostApp app(Backend::local);
  platform::URLRequest request(*platform::URL::fromString(app.server().apiBaseUrl() + "/sdk/init"));
  request.setValue(kServerAppKey, "Kivo-App-Key");
  request.setValue(kivo::kivoSdkVersion, "Sdk-Version");
  for (auto _ : state) {
    bool ok = false;
    platform::URLSession::shared()->send(request, [&ok](platform::Result<platform::DataResponse> result) {
      const auto* http = result ? dynamic_cast<const platform::HTTPURLResponse*>(result->response.get()) : nullptr;
      platform::MainQueue::async([&ok, passed = http && http->statusCode() == 200] {
        ok = passed;
        platform::MainRunLoop::shared().stop();
      });
    });
    platform::MainRunLoop::shared().run();
    if (!ok) state.SkipWithError("the app info request failed");
  }
}
BENCHMARK(BM_StartUp_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
