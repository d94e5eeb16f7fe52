#pragma once

#include <string_view>

namespace kivo {

// The plugin identifier this build accepts (11 characters), a build setting: the CMake cache
// variable KIVO_PLUGIN_IDENTIFIER.
std::string_view supportedPluginIdentifier();

}  // namespace kivo
