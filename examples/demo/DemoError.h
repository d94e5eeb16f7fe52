#pragma once

#include <string>

#include "Platform/Foundation/Error.h"

namespace demo {

// Every failure of the demo: one domain, the message is the reason a newcomer reads.
inline platform::ErrorPtr demoError(std::string message) {
  return platform::NSError::make("kivo-demo", 1, std::move(message));
}

}  // namespace demo
