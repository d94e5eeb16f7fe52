/*
 * Converts between readable JSON and encrypted text, holding both directions to the same checks.
 * Sealing tests the key and the JSON before it encrypts; opening tests the key, decrypts, then
 * tests the JSON that came out. Either way a result is returned only if the SDK's own decoder
 * accepts the JSON, and the bytes pass through as they were, not re-encoded from the decoded
 * object.
 */
#include "tools/kivo-config/ConfigurationSealer.h"

#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "tools/kivo-config/KivoConfigError.h"

namespace kivoconfig {
namespace {

// The SDK treats an empty key as none at all and never reads the file.
platform::Result<void> checkAppKey(std::string_view appKey) {
  if (appKey.empty()) return kivoConfigError("the app key is empty (the SDK reads no key then)");
  return {};
}

// Decodes only to validate; the configuration object is dropped afterwards.
platform::Result<void> checkDecodes(const platform::Bytes& json) {
  auto configuration = kivo::KivoConfiguration::decode(json);
  if (!configuration) {
    return kivoConfigError("not a configuration the SDK can read: " + configuration.error()->localizedDescription());
  }
  // The platform refuses to send such a header, so every request of the SDK would fail.
  if (configuration->appKey.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
    return kivoConfigError(
        "a configuration the SDK cannot use: its appKey holds a line break or NUL, and the SDK sends it as the "
        "\"Kivo-App-Key\" header, which cannot carry one");
  }
  return {};
}

}  // namespace

platform::Result<std::string> sealConfiguration(const platform::Bytes& json, std::string_view appKey) {
  if (auto checked = checkAppKey(appKey); !checked) return checked.error();
  if (auto checked = checkDecodes(json); !checked) return checked.error();
  auto text = kivo::KivoCrypto::encryptToBase64(json, appKey);
  if (!text) return kivoConfigError("encryption failed");
  return std::move(*text);
}

platform::Result<platform::Bytes> openConfiguration(std::string_view text, std::string_view appKey) {
  if (auto checked = checkAppKey(appKey); !checked) return checked.error();
  auto json = kivo::KivoCrypto::decryptBase64(text, appKey);
  // One message covers both causes, because a failed decryption does not show which it was.
  if (!json) return kivoConfigError("does not decrypt with this app key (wrong key, or not a configuration file)");
  // The prefix joins the inner message into one sentence, "decrypts, but is not a configuration
  // the SDK can read: ...", telling the user that the key was right.
  if (auto checked = checkDecodes(*json); !checked)
    return kivoConfigError("decrypts, but is " + checked.error()->localizedDescription());
  return std::move(*json);
}

}  // namespace kivoconfig
