#include "examples/demo/StartUpScenario.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/HostStartUp.h"
#include "examples/demo/PublishedAppInfo.h"

namespace demo {
namespace {

using platform::adnetworks::NetworkCall;

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// One line per SDK, in the order of its first call; each call with what it was given.
void printNetworkCalls() {
  std::vector<std::pair<std::string, std::vector<NetworkCall>>> bySdk;
  for (const NetworkCall& call : platform::adnetworks::NetworkCallLog::shared().calls()) {
    auto found = std::find_if(bySdk.begin(), bySdk.end(), [&](const auto& entry) { return entry.first == call.sdk; });
    if (found == bySdk.end()) found = bySdk.insert(bySdk.end(), {call.sdk, {}});
    found->second.push_back(call);
  }
  output::step("Calls that reached the ad-network SDKs, SDK by SDK in the order the SDK started them");
  output::step("(\"background\" marks a call made off the main thread):");
  int number = 0;
  for (const auto& [sdk, calls] : bySdk) {
    std::string line;
    for (const NetworkCall& call : calls) {
      if (!line.empty()) line += "; ";
      line += call.call;
      if (!call.value.empty()) line += " " + call.value;
      if (!call.onMainThread) line += " (background)";
    }
    char numbered[24];
    std::snprintf(numbered, sizeof numbered, "%2d. ", ++number);
    output::block(padded(numbered + sdk, 16) + line);
  }
}

// `request`: the SDK's last request for it, which tells whether the backend or the SDK's cache of an
// earlier launch gave it.
void printAppInfo(const std::optional<BackendExchange>& request) {
  const std::optional<kivo::KivoAppInfo> info = PublishedAppInfo::latest();
  if (!info) {
    output::step("App info: none published");
    return;
  }
  const std::string source = request && request->accepted()
                                 ? "from the backend"
                                 : "from the SDK's cache of an earlier launch (the backend did not accept the request)";
  output::step("App info " + source + ": " + std::to_string(info->adUnits.size()) + " ad units, fee rate " +
               info->feeRate.toPlainString());
  for (const kivo::KivoAdUnitItem& unit : info->adUnits) {
    char refresh[32];
    std::snprintf(refresh, sizeof refresh, "refresh %g s", unit.refreshInterval);
    output::block(padded(unit.kivoAdUnitId, 19) + padded(unit.type, 14) + padded(unit.mediationAdUnitId, 40) + refresh);
  }
}

bool isReady(const kivo::KivoService& core) {
  bool ready = false;
  auto subscription = core.adProvider()->initializedPublisher().sink([&](bool value) { ready = value; });
  return ready;
}

void printKeptForNextLaunch() {
  const auto location = kivo::CrashMarkerStore::markerFileURL(kivo::CrashMarkerStore::kSdkConfigFileName);
  const auto saved = location ? kivo::CrashMarkerStore::readSdkConfig(*location) : std::nullopt;
  if (!saved) {
    output::step("Kept for the next launch: no sdkConfig.json (the app info had no SDK configuration)");
    return;
  }
  output::step(std::string("Kept for the next launch: sdkConfig.json, crash markers ") +
               (saved->enableMarkerCheckpoints ? "on" : "off"));
}

}  // namespace

StartUpScenario::StartUpScenario()
    : StartUpScenario("KivoAds::shared().initialized(completion)", HostStartUp::kivoAdsStart()) {}

StartUpScenario::StartUpScenario(std::string startCall, HostStartUp::Start start)
    : startCall_(std::move(startCall)), start_(std::move(start)) {}

platform::Result<void> StartUpScenario::run(DemoHost& host) {
  output::heading(title());
  host.reportMemory("before start-up");
  output::step("Host code on the main thread: log level debug; " + HostStartUp::consentSummary() + ";");
  output::step(startCall_ + ", then the main run loop until the completion");
  output::flush();
  auto outcome = HostStartUp::run(host, start_);
  if (!outcome) return outcome.error();
  if (!outcome->completedOnMainThread) return demoError("the start-up completion ran off the main thread");
  char completed[96];
  std::snprintf(completed, sizeof completed, "Start-up completed with no error after %.2f s, on the main thread",
                outcome->seconds);
  output::step(completed);
  host.reportMemory("after start-up");

  const auto core = kivo::KivoAdsInternal::core(kivo::KivoAds::shared());
  printNetworkCalls();
  printAppInfo(host.traffic().latest("GET", host.backend().endpointURL(kivo::KivoApi::Endpoint::appInfo)));
  const bool ready = isReady(*core);
  output::step(std::string("Ad networks ready: ") + (ready ? "yes" : "no"));
  printKeptForNextLaunch();
  if (!ready) return demoError("start-up completed but the ad provider never published readiness");
  return {};
}

}  // namespace demo
