#pragma once

#include <optional>
#include <string>

#include "examples/demo/EventCounts.h"

namespace demo {

class CallbackLog;

namespace AdEventAgreement {

// The events the host's callbacks imply: each load ended in a success (request, response) or a
// failure (request, response error); each impression and click was one.
EventCounts expectedFrom(const CallbackLog& log);
// `after` less `before`, type by type.
EventCounts difference(const EventCounts& after, const EventCounts& before);
// Whether the backend has every ad event type in the count the demo expects.
bool agree(const EventCounts& demo, const EventCounts& backend);
// A table of the types, the demo's counts beside the backend's (none: it has no read-out), and a
// last line that says whether they agree.
std::string render(const EventCounts& demo, const std::optional<EventCounts>& backend);

}  // namespace AdEventAgreement
}  // namespace demo
