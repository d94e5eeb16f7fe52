#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "examples/demo/EventCounts.h"
#include "examples/demo/FormatScenario.h"
#include "examples/demo/FormatStage.h"
#include "examples/demo/Scenario.h"

namespace demo {

// After start-up: every ad format as a host uses it, against the ad-serving stand-in scripted by
// config/test-ads.json, until the SDK has uploaded the ad events their callbacks imply.
class AdFormatsScenario final : public Scenario {
 public:
  // The C++ host's formats, on a phone-sized screen of its own.
  AdFormatsScenario();
  // Another host's `formats`, in order, on the screen `makeScreen` gives.
  AdFormatsScenario(std::vector<std::unique_ptr<FormatScenario>> formats, FormatStage::MakeScreen makeScreen);

  std::string_view title() const override { return "Ad formats, served as config/test-ads.json says"; }
  platform::Result<void> run(DemoHost& host) override;

  // For the end of the demo: the ad events the demo's ads caused beside those the backend stored
  // meanwhile, and whether they agree (an error when they do not); the pictures written.
  platform::Result<void> printAgreement(DemoHost& host) const;
  void printPictures() const;

 private:
  // Until the backend has the ad events of the formats (a backend that shows none: until the
  // uploads it accepted since the formats began carry them); an error when it refused an upload
  // since the formats began.
  platform::Result<void> awaitUpload(DemoHost& host) const;
  bool storedAll(DemoHost& host) const;

  std::vector<std::unique_ptr<FormatScenario>> formats_;
  FormatStage::MakeScreen makeScreen_;
  std::shared_ptr<FormatStage> stage_;
  std::optional<EventCounts> storedBefore_;  // none: the backend shows no events
  std::size_t uploadsBefore_ = 0;            // the SDK's uploads before the formats
  EventCounts expected_;
};

}  // namespace demo
