#pragma once

#include <optional>
#include <string_view>

#include "Platform/Foundation/RawValue.h"

namespace devserver {

// The two requests the SDK makes to its backend. The raw values "init" / "events" are the names
// faults and request counts use.
enum class Endpoint { init, events };

using platform::fromRawValue;
using platform::rawValue;

// "/api/v1/sdk/init" / "/api/v1/analytics/events".
std::string_view endpointPath(Endpoint endpoint);
std::optional<Endpoint> endpointForPath(std::string_view path);

}  // namespace devserver

template <>
struct platform::RawValueTable<devserver::Endpoint> {
  using E = devserver::Endpoint;
  static constexpr std::string_view typeName = "Endpoint";
  static constexpr CaseTable<E, std::string_view, 2> cases = {{{E::init, "init"}, {E::events, "events"}}};
};

namespace devserver {

inline constexpr auto kAllEndpoints = platform::allCases<Endpoint>();

}  // namespace devserver
