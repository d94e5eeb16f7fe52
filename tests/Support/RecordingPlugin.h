#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Values/KivoPlugin.h"

namespace kivo::testing {

// A partner's plugin with a valid token for the host's app key: keeps every text it receives and
// whether it arrived on the main thread.
class RecordingPlugin final : public KivoPlugin {
 public:
  struct Delivery {
    std::optional<std::string> text;
    bool onMainThread = false;
  };

  explicit RecordingPlugin(std::string appKey);

  std::string identifier() const override;
  std::string version() const override { return "1.0.0"; }
  std::string name() const override { return "Recorder"; }
  std::string description() const override { return "records revenue"; }
  std::string requiredKivoVersion() const override { return "1.0"; }
  EventHandler eventHandler() const override;

  std::vector<Delivery> deliveries() const;
  // A delivery's text decrypted with the app key; nothing without a text or when it does not open.
  std::optional<std::string> plaintext(const Delivery& delivery) const;

 private:
  struct Received {
    std::mutex mutex;
    std::vector<Delivery> deliveries;
  };

  const std::string appKey_;
  const std::shared_ptr<Received> received_ = std::make_shared<Received>();
};

}  // namespace kivo::testing
