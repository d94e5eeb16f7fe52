#pragma once

#include <memory>
#include <string>

#include "Kivo/Values/KivoPlugin.h"

namespace demo {

class CallbackLog;

// A partner's revenue plugin as a host registers it: it decrypts each event text with the app key,
// as the partner does, and notes the JSON it got in the demo's callback log.
class DemoPlugin final : public kivo::KivoPlugin {
 public:
  // `appKey`: Info.plist's KivoAppKey, which the token and every event text are encrypted with.
  DemoPlugin(std::string appKey, std::shared_ptr<CallbackLog> log);

  // The token a partner is issued for this app: the SDK's plugin identifier sealed with the app key.
  std::string identifier() const override { return token_; }
  std::string version() const override { return "1.0.0"; }
  std::string name() const override { return "Kivo demo revenue plugin"; }
  std::string description() const override { return "prints the revenue of each paid event"; }
  std::string requiredKivoVersion() const override { return "1.1.46-beta"; }
  EventHandler eventHandler() const override;

 private:
  std::string appKey_;
  std::string token_;
  std::shared_ptr<CallbackLog> log_;
};

}  // namespace demo
