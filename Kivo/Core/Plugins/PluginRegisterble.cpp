/*
 * Decides whether a plugin may be attached to its owner. The identifier token is decrypted with
 * the app key and compared with the identifier of this build; only a match reaches the owner's
 * setPlugin(), and a null plugin is ignored without a log line.
 */
#include "Kivo/Core/Plugins/PluginRegisterble.h"

#include <string_view>

#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Kivo/Core/Plugins/Internal/HasPlugin.h"
#include "Kivo/Core/Plugins/Internal/SupportedPluginIdentifier.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/Utf8.h"

namespace kivo {
namespace {
bool isSupportedToken(std::string_view token) {
  const auto plaintext = KivoCrypto::decryptBase64(token, KivoKeyManager::shared()->appKey());
  if (!plaintext) return false;
  const std::string_view text(reinterpret_cast<const char*>(plaintext->data()), plaintext->size());
  // The comparison covers length as well as bytes, so a plaintext with extra trailing bytes is
  // refused.
  return platform::isValidUtf8(text) && text == supportedPluginIdentifier();
}
}  // namespace

void PluginRegisterble::registerPlugin(std::shared_ptr<KivoPlugin> plugin) {
  if (!plugin) return;
  if (!isSupportedToken(plugin->identifier())) {
    KivoLogger::log(
        "Not supported plugin: " + plugin->name() + " need Kivo SDK version : " + plugin->requiredKivoVersion(),
        KivoLogLevel::debug);
    return;
  }
  // The cast succeeds only when the concrete object also derives from HasPlugin, as PluginSlot
  // does.
  if (auto* owner = dynamic_cast<HasPlugin*>(this)) owner->setPlugin(plugin);
  KivoLogger::log("Registered plugin: " + plugin->name(), KivoLogLevel::debug);
}

}  // namespace kivo
