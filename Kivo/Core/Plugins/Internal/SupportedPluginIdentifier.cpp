/*
 * Returns the build's plugin identifier, with compile-time checks that it is defined and of the
 * right length.
 */
#include "Kivo/Core/Plugins/Internal/SupportedPluginIdentifier.h"

#ifndef KIVO_PLUGIN_IDENTIFIER
#error "KIVO_PLUGIN_IDENTIFIER comes from the build (Kivo/Core/CMakeLists.txt)"
#endif

namespace kivo {

std::string_view supportedPluginIdentifier() {
  // sizeof on a string literal also counts the closing NUL, hence the + 1.
  static_assert(sizeof(KIVO_PLUGIN_IDENTIFIER) == 11 + 1, "the plugin identifier has 11 characters");
  return KIVO_PLUGIN_IDENTIFIER;
}

}  // namespace kivo
