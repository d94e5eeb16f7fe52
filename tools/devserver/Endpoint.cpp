/*
 * Translates endpoints to URL paths and back through one shared table, so both directions agree; a
 * new endpoint needs a row here too.
 */
#include "tools/devserver/Endpoint.h"

namespace devserver {
namespace {

constexpr platform::CaseTable<Endpoint, std::string_view, 2> kPaths = {{
    {Endpoint::init, "/api/v1/sdk/init"},
    {Endpoint::events, "/api/v1/analytics/events"},
}};

}  // namespace

std::string_view endpointPath(Endpoint endpoint) { return platform::caseValue(kPaths, endpoint); }

std::optional<Endpoint> endpointForPath(std::string_view path) { return platform::caseWithValue(kPaths, path); }

}  // namespace devserver
