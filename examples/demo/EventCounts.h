#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace demo {

// Analytics events by their type on the wire ("ad_request", ...).
using EventCounts = std::map<std::string, std::int64_t, std::less<>>;

}  // namespace demo
