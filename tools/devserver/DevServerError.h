#pragma once

#include <string>

#include "Platform/Foundation/Error.h"

namespace devserver {

// Every failure of the development backend: one domain, the message says what went wrong.
inline platform::ErrorPtr devServerError(std::string message) {
  return platform::NSError::make("devserver", 1, std::move(message));
}

}  // namespace devserver
