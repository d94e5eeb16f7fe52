#pragma once

#include <string>

#include "Platform/Foundation/Error.h"

namespace kivoconfig {

// Every failure of the configuration-file tool: one domain, the message says what to fix.
inline platform::ErrorPtr kivoConfigError(std::string message) {
  return platform::NSError::make("kivo-config", 1, std::move(message));
}

}  // namespace kivoconfig
