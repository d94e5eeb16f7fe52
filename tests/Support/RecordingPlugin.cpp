#include "tests/Support/RecordingPlugin.h"

#include <utility>

#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "tests/Support/PluginToken.h"

namespace kivo::testing {

RecordingPlugin::RecordingPlugin(std::string appKey) : appKey_(std::move(appKey)) {}

std::string RecordingPlugin::identifier() const { return makePluginToken(appKey_); }

KivoPlugin::EventHandler RecordingPlugin::eventHandler() const {
  return [received = received_](const std::optional<std::string>& text) {
    std::lock_guard lock(received->mutex);
    received->deliveries.push_back({text, platform::isMainThread()});
  };
}

std::vector<RecordingPlugin::Delivery> RecordingPlugin::deliveries() const {
  std::lock_guard lock(received_->mutex);
  return received_->deliveries;
}

std::optional<std::string> RecordingPlugin::plaintext(const Delivery& delivery) const {
  if (!delivery.text) return std::nullopt;
  const auto opened = KivoCrypto::decryptBase64(*delivery.text, appKey_);
  if (!opened) return std::nullopt;
  return platform::stringOf(*opened);
}

}  // namespace kivo::testing
