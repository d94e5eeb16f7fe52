#pragma once

#include <string_view>

namespace kivo {

// The SDK's web console, where publishers download their configuration file and check app-ads.txt.
inline constexpr std::string_view kWebConsoleAddress = "https://console.kivo.io";

}  // namespace kivo
