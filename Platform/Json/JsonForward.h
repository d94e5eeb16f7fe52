#pragma once

#include <nlohmann/json_fwd.hpp>

namespace platform {

// A JSON value. Objects keep their members in document (or insertion) order, so a map read from a
// file is walked in the order it was written. Headers that only name it include this file; code
// that works with one includes Json.h.
using Json = nlohmann::ordered_json;

class JsonObjectReader;

}  // namespace platform
