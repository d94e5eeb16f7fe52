#include "examples/demo/AdFormatsScenario.h"

#include <string>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/AdServing/Scripting/Scenario.h"
#include "Platform/Runtime/Clock.h"
#include "examples/demo/AdEventAgreement.h"
#include "examples/demo/BackendDiagnosis.h"
#include "examples/demo/BannerAds.h"
#include "examples/demo/DemoError.h"
#include "examples/demo/DemoOutput.h"
#include "examples/demo/DemoResources.h"
#include "examples/demo/FullScreenAds.h"
#include "examples/demo/LightPopupAds.h"
#include "examples/demo/NativeAds.h"
#include "examples/demo/PublishedAppInfo.h"
#include "examples/demo/SavedEventBacklog.h"

namespace demo {
namespace {

constexpr const char* kTestAds = "test-ads.json";
// The event logger uploads every 5 seconds.
constexpr double kUploadGuardSeconds = 20;

std::string eventsURL(DemoHost& host) { return host.backend().endpointURL(kivo::KivoApi::Endpoint::analyticsEvents); }

platform::Result<void> applyTestAds() {
  auto text = DemoResources::read(kTestAds);
  if (!text) return text.error();
  auto scenario = platform::adserving::Scenario::read(platform::stringOf(*text));
  if (!scenario) return demoError(std::string("config/") + kTestAds + ": " + scenario.error()->localizedDescription());
  platform::adserving::AdServingScript::shared().apply(*scenario);
  output::step("The ad-serving stand-in serves config/" + std::string(kTestAds) + ": " +
               std::to_string(scenario->units().size()) + " ad units scripted (latency, fill or failure, what the");
  output::step("ad does once shown); a tap is the user's, through the window (Window::tap)");
  return {};
}

std::vector<std::unique_ptr<FormatScenario>> cxxFormats() {
  std::vector<std::unique_ptr<FormatScenario>> formats;
  formats.push_back(std::make_unique<FullScreenAds>());
  formats.push_back(std::make_unique<BannerAds>());
  formats.push_back(std::make_unique<NativeAds>());
  formats.push_back(std::make_unique<LightPopupAds>());
  return formats;
}

}  // namespace

AdFormatsScenario::AdFormatsScenario() : AdFormatsScenario(cxxFormats(), FormatStage::phoneScreen) {}

AdFormatsScenario::AdFormatsScenario(std::vector<std::unique_ptr<FormatScenario>> formats,
                                     FormatStage::MakeScreen makeScreen)
    : formats_(std::move(formats)), makeScreen_(std::move(makeScreen)) {}

platform::Result<void> AdFormatsScenario::run(DemoHost& host) {
  output::heading(title());
  if (auto applied = applyTestAds(); !applied) return applied;
  auto stage = FormatStage::make(host.options().out, makeScreen_);
  if (!stage) return stage.error();
  stage_ = std::move(stage).value();
  if (auto stored = host.backend().eventCounts()) storedBefore_ = std::move(stored).value();
  uploadsBefore_ = host.traffic().all("POST", eventsURL(host)).size();

  for (const auto& format : formats_) {
    output::heading(format->title());
    output::flush();
    if (auto ran = format->run(host, *stage_); !ran) {
      // A unit the backend does not know fails its load with no more than "No ad unit found".
      const std::string missing = BackendDiagnosis::missingAdUnits(PublishedAppInfo::missingDemoUnits());
      return missing.empty() ? ran : demoError(ran.error()->localizedDescription() + "; " + missing);
    }
  }
  // The peak covers every format placed and shown, one after the other.
  host.reportMemory("with every format placed");
  if (stage_->log()->offMainThread() > 0) return demoError("a callback to the host came off the main thread");
  expected_ = AdEventAgreement::expectedFrom(*stage_->log());
  output::step("Every callback came on the main thread. Waiting for the SDK to upload the ad events");
  output::flush();
  return awaitUpload(host);
}

platform::Result<void> AdFormatsScenario::awaitUpload(DemoHost& host) const {
  const std::string url = eventsURL(host);
  std::optional<BackendExchange> refused;
  const double started = platform::Clock::current().monotonicNow();
  auto waited = host.runMainLoopUntil(
      [] {},
      [&] {
        // The uploads since the formats began, most of them sent while the formats were shown.
        const auto uploads = host.traffic().all("POST", url);
        EventCounts accepted;
        for (std::size_t next = uploadsBefore_; next < uploads.size(); ++next) {
          if (!uploads[next].accepted()) refused = uploads[next];
          if (uploads[next].accepted()) {
            for (const auto& [type, count] : uploads[next].events) accepted[type] += count;
          }
        }
        // Until the SDK is done with the upload too: a later launch would send a backlog left behind again.
        return refused || ((storedBefore_ ? storedAll(host) : AdEventAgreement::agree(expected_, accepted)) &&
                           !savedEventBacklog());
      },
      kUploadGuardSeconds, "the SDK's upload of the ad events");
  if (refused) return demoError(BackendDiagnosis::uploadNotAccepted(*refused));
  // The read-out at the end shows what did arrive.
  if (!waited) {
    output::step(waited.error()->localizedDescription());
    return {};
  }
  output::step("The backend has them, " + output::seconds(platform::Clock::current().monotonicNow() - started) +
               " later");
  return {};
}

bool AdFormatsScenario::storedAll(DemoHost& host) const {
  auto stored = host.backend().eventCounts();
  return stored && AdEventAgreement::agree(expected_, AdEventAgreement::difference(*stored, *storedBefore_));
}

platform::Result<void> AdFormatsScenario::printAgreement(DemoHost& host) const {
  std::optional<EventCounts> stored;
  if (storedBefore_) {
    auto now = host.backend().eventCounts();
    if (!now) return now.error();
    stored = AdEventAgreement::difference(*now, *storedBefore_);
  }
  output::step("Ad events while the demo showed the formats:");
  output::block(AdEventAgreement::render(expected_, stored));
  if (stored && !AdEventAgreement::agree(expected_, *stored)) {
    return demoError("the backend's ad events do not agree with what the demo's ads did (see above)");
  }
  return {};
}

void AdFormatsScenario::printPictures() const {
  if (!stage_ || stage_->pictures().empty()) return;
  output::step("Pictures of the view formats, in " + stage_->pictureFolder()->string() + ":");
  for (const auto& picture : stage_->pictures()) output::block(picture.string());
}

}  // namespace demo
