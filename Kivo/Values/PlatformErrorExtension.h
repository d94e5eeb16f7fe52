#pragma once

#include <string>

#include "Platform/Foundation/Error.h"

namespace kivo {

// Every error object's code and description under the names the SDK's events use.
inline long errorCode(const platform::Error& error) { return error.errorCode(); }
inline std::string message(const platform::Error& error) { return error.localizedDescription(); }

}  // namespace kivo
