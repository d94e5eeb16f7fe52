/*
 * Encrypts the SDK's plugin identifier into a token once, at construction, and decrypts event
 * texts with the same app key.
 */
#include "examples/demo/DemoPlugin.h"

#include "Kivo/Core/Plugins/Internal/SupportedPluginIdentifier.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Base/Bytes.h"
#include "examples/demo/CallbackLog.h"

namespace demo {

// The members are initialized in declaration order, so appKey_ is ready when token_ is made from
// it.
DemoPlugin::DemoPlugin(std::string appKey, std::shared_ptr<CallbackLog> log)
    : appKey_(std::move(appKey)),
      token_(kivo::KivoCrypto::encryptToBase64(platform::bytesOf(kivo::supportedPluginIdentifier()), appKey_)
                 .value_or("")),
      log_(std::move(log)) {}

kivo::KivoPlugin::EventHandler DemoPlugin::eventHandler() const {
  // Captures copies, so the handler does not need the plugin to stay alive.
  return [appKey = appKey_, log = log_](const std::optional<std::string>& text) {
    if (!text) return log->note("plugin event", "without text");
    const auto json = kivo::KivoCrypto::decryptBase64(*text, appKey);
    log->note("plugin event", json ? platform::stringOf(*json) : "that does not decrypt with the app key");
  };
}

}  // namespace demo
