#include "benchmarks/StartUpFloor.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <utility>

#include "Kivo/Values/Internal/KivoSdkVersion.h"
#include "Platform/AdNetworks/ApsSdk.h"
#include "Platform/AdNetworks/NetworkSdks.h"
#include "Platform/AdServing/MobileAds.h"
#include "Platform/Foundation/AppDataRoot.h"
#include "Platform/Foundation/Device.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace bench {
namespace {

namespace adnetworks = platform::adnetworks;
using platform::adserving::MobileAds;
using Started = std::function<void()>;

// The files the previous run may have left: a flag per checkpoint, the load tracker and the
// lifecycle file.
constexpr std::array kFlagFiles = {"kivo_crash_sdk_init.flag",        "kivo_crash_config_fetch.flag",
                                   "kivo_crash_ad_network_init.flag", "kivo_crash_ad_units_resync.flag",
                                   "kivo_crash_ad_callback.flag",     "kivo_crash_native_ad.flag",
                                   "kivo_crash_ad_load_crash.flag",   "kivo_crash_ad_show_crash.flag"};
constexpr std::array kTrackingFiles = {"kivo_crash_ad_tracker.json", "kivo_lifecycle.json"};
constexpr const char* kSessionId = "01JGZ5Q3V8X2K7M4N9P6R1T0WB";
constexpr const char* kApsAppId = "e5b9c3d1-2a4f-4e6b-8c7d-9f0a1b2c3d4e";

// The ad networks in the order they start, with what reaches each stand-in when the host set no
// consent value and the log level is off. A network without a start has nothing to run off the
// main thread.
struct Network {
  const char* name;
  void (*privacy)(bool trackingAuthorized);
  void (*start)(Started started);
};

constexpr std::array<Network, 11> kNetworks = {{
    {"Pangle", nullptr, nullptr},
    {"InMobi", nullptr,
     [](Started started) {
       adnetworks::inmobi::setLogLevel(0);
       started();
     }},
    {"Chartboost", nullptr, nullptr},
    {"Applovin", nullptr,
     [](Started started) {
       adnetworks::applovin::setCreativeDebuggerEnabled(false);
       started();
     }},
    {"IronSource", nullptr, nullptr},
    {"Vungle", nullptr, nullptr},
    {"Mintegral", nullptr, nullptr},
    {"Fyber", nullptr, nullptr},
    {"Meta", [](bool trackingAuthorized) { adnetworks::meta::setAdvertiserTrackingEnabled(trackingAuthorized); },
     [](Started started) {
       adnetworks::meta::setLogLevel(0);
       started();
     }},
    {"APS", nullptr,
     [](Started started) {
       adnetworks::aps::initialize(kApsAppId,
                                   {.mraidPolicy = 0, .useGeoLocation = true, .testMode = false, .logLevel = 7},
                                   [started = std::move(started)](platform::ErrorPtr) { started(); });
     }},
    {"AdMob", nullptr,
     [](Started started) {
       MobileAds::sharedInstance().start(
           [started = std::move(started)](const platform::adserving::InitializationStatus&) { started(); });
     }},
}};

void onPool(platform::Task task) {
  platform::BackgroundPool::shared().post(platform::TaskPriority::userInitiated, std::move(task));
}

void onMain(platform::Task task) { platform::MainQueue::async(std::move(task)); }

// Read when it is there, then deleted either way. The caller holds the folder's lock.
void readAndRemove(const std::filesystem::path& path) {
  if (const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC); file >= 0) {
    char buffer[4096];
    while (::read(file, buffer, sizeof buffer) > 0) {
    }
    ::close(file);
  }
  ::unlink(path.c_str());
}

bool trackingAuthorized() {
  const auto device = platform::Device::current();
  return !device->isSystemVersionAtLeast(14, 5, 0) ||
         device->trackingAuthorizationStatus() == platform::TrackingAuthorizationStatus::authorized;
}

}  // namespace

StartUpFloor::StartUpFloor(const devserver::DevServer& server, Markers markers)
    : markers_(markers == Markers::on),
      appInfoUrl_(server.apiBaseUrl() + "/sdk/init"),
      folder_(*platform::AppDataRoot::cachesDirectory() / "StartUpFloor"),
      appInfoCache_(folder_ / "app-info-cache"),
      sdkConfig_(folder_ / "sdkConfig.json"),
      lifecycleFile_(folder_ / kTrackingFiles[1]),
      markerFiles_{PlainMarkerFile(folder_ / kFlagFiles[sdkInit]), PlainMarkerFile(folder_ / kFlagFiles[configFetch]),
                   PlainMarkerFile(folder_ / kFlagFiles[adNetworkInit])} {
  std::filesystem::create_directories(folder_);
}

StartUpFloor::~StartUpFloor() = default;

bool StartUpFloor::run() {
  succeeded_ = false;
  runMainLoop([this] {
    lookForPreviousRun();
    mark(sdkInit, {});
    const bool tracking = trackingAuthorized();
    onPool([this, tracking] {
      tracking_ = tracking;
      fetchAppInfo();
    });
  });
  return succeeded_;
}

// Whatever the previous run left is read, then deleted; the flags are looked for first, as the
// report asks whether each exists.
void StartUpFloor::lookForPreviousRun() const {
  for (const char* name : kFlagFiles) {
    const std::filesystem::path path = folder_ / name;
    if (::access(path.c_str(), F_OK) != 0) continue;
    std::lock_guard lock(markerFolderLock());
    readAndRemove(path);
  }
  // Together, so that nothing changes them in between; deleted whatever was found.
  std::lock_guard lock(markerFolderLock());
  for (const char* name : kTrackingFiles) readAndRemove(folder_ / name);
}

void StartUpFloor::fetchAppInfo() {
  mark(configFetch, R"({"configFetch":{"remoteFinalResult":"inProgress"}})");
  platform::URLRequest request(*platform::URL::fromString(appInfoUrl_));
  request.setValue(kServerAppKey, "Kivo-App-Key");
  request.setValue(kivo::kivoSdkVersion, "Sdk-Version");
  platform::URLSession::shared()->send(
      std::move(request), [this](platform::Result<platform::DataResponse> reply) { received(std::move(reply)); });
}

void StartUpFloor::received(platform::Result<platform::DataResponse> reply) {
  const auto* http = reply ? dynamic_cast<const platform::HTTPURLResponse*>(reply->response.get()) : nullptr;
  const auto appInfo = http && http->statusCode() == 200 ? platform::parseJson(reply->data)
                                                         : platform::Result<platform::Json>(platform::Json());
  if (!http || http->statusCode() != 200 || !appInfo || !appInfo->is_object()) {
    return onMain([this] { finish(false); });
  }
  mark(configFetch,
       R"({"configFetch":{"remoteFinalResult":"success","cacheResult":{"type":"save","result":"inProgress"}}})");
  saveAppInfoCache(reply->data);
  unmark(configFetch);
  const auto sdkConfig = appInfo->find("sdkConfig");
  if (sdkConfig != appInfo->end() && sdkConfig->is_object()) {
    saveSdkConfig(sdkConfig->value("enableMarkerCheckpoints", false) ? R"({"enableMarkerCheckpoints":true})"
                                                                     : R"({"enableMarkerCheckpoints":false})");
  }
  mark(adNetworkInit, R"({"adNetworkInit":"start"})");
  onMain([this] { startNetwork(0); });
}

// One network after the other on the main thread; a start that runs off it is a trip to the pool.
void StartUpFloor::startNetwork(std::size_t index) {
  if (index == kNetworks.size()) {
    return onPool([this] {
      unmark(adNetworkInit);
      onMain([this] {
        unmark(sdkInit);
        finish(true);
      });
    });
  }
  const Network& network = kNetworks[index];
  const std::string name = network.name;
  mark(adNetworkInit, R"({"adNetworkInit":")" + name + R"(:privacy"})");
  if (network.privacy) network.privacy(tracking_);
  mark(adNetworkInit, R"({"adNetworkInit":")" + name + R"(:preparing"})");
  if (!network.start) return startNetwork(index + 1);
  onPool([this, index, start = network.start] {
    start([this, index] { onMain([this, index] { startNetwork(index + 1); }); });
  });
}

void StartUpFloor::finish(bool succeeded) {
  succeeded_ = succeeded;
  platform::MainRunLoop::shared().stop();
}

// Scrambled with one key byte and kept as the user defaults keep a value (flushed on replacing);
// an unchanged copy is not written again.
void StartUpFloor::saveAppInfoCache(const platform::Bytes& body) {
  platform::Bytes scrambled(body);
  for (std::uint8_t& byte : scrambled) byte ^= 0x5a;
  if (scrambled == cachedAppInfo_) return;
  if (platform::FileManager::writeAtomically(appInfoCache_, scrambled)) cachedAppInfo_ = std::move(scrambled);
}

// Written only when the file holds other bytes: most launches receive what the previous one saved,
// and a read costs less than a write. As every file of the marker folder, worth nothing beyond a
// process crash: not flushed.
void StartUpFloor::saveSdkConfig(std::string_view text) {
  std::lock_guard lock(markerFolderLock());
  if (const auto saved = platform::FileManager::contents(sdkConfig_); saved && platform::stringOf(*saved) == text) {
    return;
  }
  (void)platform::FileManager::writeAtomically(sdkConfig_, platform::bytesOf(text),
                                               platform::ReplaceSafety::processCrash);
}

void StartUpFloor::mark(Flag flag, std::string_view metadata) {
  if (!markers_) return;
  static constexpr std::array<const char*, flagCount> kCheckpoints = {"sdk_init", "config_fetch", "ad_network_init"};
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  char head[96];
  std::snprintf(head, sizeof head, R"({"timestamp":%.6f,"checkpoint":"%s")", now, kCheckpoints[flag]);
  std::string record = head;
  if (!metadata.empty()) {
    record += R"(,"metadata":)";
    record += metadata;
  }
  if (const std::string lifecycle = plainLifecycleEvent(lifecycleFile_); !lifecycle.empty()) {
    record += R"(,"lifecycleEvent":)";
    record += lifecycle;
  }
  record += R"(,"sessionId":")";
  record += kSessionId;
  record += "\"}";
  (void)markerFiles_[flag].record(std::move(record));
}

// A removal runs whether or not the flag was written (with markers off it finds nothing).
void StartUpFloor::unmark(Flag flag) { markerFiles_[flag].remove(); }

}  // namespace bench
