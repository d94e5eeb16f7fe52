#include "tests/Support/PluginToken.h"

#include "Kivo/Core/KivoCrypto.h"
#include "Kivo/Core/SupportedPluginIdentifier.h"
#include "Platform/Foundation/Bytes.h"

namespace kivo::testing {

std::string makePluginToken(std::string_view appKey) {
  return KivoCrypto::encryptToBase64(platform::bytesOf(supportedPluginIdentifier()), appKey).value_or("");
}

}  // namespace kivo::testing
