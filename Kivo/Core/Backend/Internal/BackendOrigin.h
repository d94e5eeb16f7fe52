#pragma once

#include <string>
#include <string_view>

#include "Kivo/Values/Internal/KivoConfiguration.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Result.h"

// Which server the backend client talks to: the compiled-in origin of the configuration's
// environment, or the origin a host names in its Info.plist (the demo and integration tests point
// it at the local backend). The app key travels in a header, so an override must be HTTPS unless
// it names this machine.
namespace kivo::BackendOrigin {

inline constexpr const char* kProduction = "https://api.kivo.io";
inline constexpr const char* kDevelopment = "https://dev-api.kivo.io";
inline constexpr const char* kInfoPlistKey = "KivoApiBaseURL";

// "scheme://host[:port]" with no trailing slash. An unusable override is ignored with one error line,
// kept until the log level shows it.
std::string select(KivoConfiguration::Environment environment, const platform::Bundle& bundle);

// The override's origin (one trailing slash dropped), or why it cannot be used: not a URL, more
// than an origin, or neither https nor http to a loopback host (127.0.0.1, ::1, localhost).
platform::Result<std::string> checkOverride(std::string_view text);

}  // namespace kivo::BackendOrigin
