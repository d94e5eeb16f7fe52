#pragma once

#include <string>
#include <string_view>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"

// The configuration file ("ios-kivo-key.txt") made and checked exactly as the SDK reads it: the
// JSON must decode as the SDK's configuration, and the text is the SDK's own encryption routine's
// output under the app key of the host's Info.plist.
namespace kivoconfig {

// The file's text for a readable JSON configuration.
platform::Result<std::string> sealConfiguration(const platform::Bytes& json, std::string_view appKey);

// The JSON inside a configuration file, once it decrypts under `appKey` and decodes as the SDK's
// configuration.
platform::Result<platform::Bytes> openConfiguration(std::string_view text, std::string_view appKey);

}  // namespace kivoconfig
