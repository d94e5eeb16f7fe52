#include "tests/Support/PluginToken.h"

#include "Kivo/Core/Plugins/Internal/SupportedPluginIdentifier.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Base/Bytes.h"

namespace kivo::testing {

std::string makePluginToken(std::string_view appKey) {
  return KivoCrypto::encryptToBase64(platform::bytesOf(supportedPluginIdentifier()), appKey).value_or("");
}

}  // namespace kivo::testing
