#pragma once

#include <nlohmann/json.hpp>

namespace platform {

// A JSON value. Objects keep their members in document (or insertion) order, so a map read from a
// file is walked in the order it was written.
using Json = nlohmann::ordered_json;

}  // namespace platform
