#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace devserver {

// The two requests the SDK makes to its backend.
enum class Endpoint { init, events };

inline constexpr std::array<Endpoint, 2> kAllEndpoints{Endpoint::init, Endpoint::events};

// "init" / "events": the names faults and request counts use.
std::string_view rawValue(Endpoint endpoint);
std::optional<Endpoint> endpointFromRawValue(std::string_view text);

// "/api/v1/sdk/init" / "/api/v1/analytics/events".
std::string_view endpointPath(Endpoint endpoint);
std::optional<Endpoint> endpointForPath(std::string_view path);

}  // namespace devserver
