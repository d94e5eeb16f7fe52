#pragma once

#include <string>
#include <string_view>

namespace kivo::testing {

// What a partner ships as its plugin's identifier: this build's supported plugin identifier,
// encrypted with the host's app key in the SDK's text form.
std::string makePluginToken(std::string_view appKey);

}  // namespace kivo::testing
