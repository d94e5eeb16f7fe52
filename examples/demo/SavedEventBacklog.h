#pragma once

#include <optional>

#include "Platform/Foundation/PlistValue.h"

namespace demo {

// The backlog the SDK keeps in the user defaults of events it has not yet seen accepted; none once
// an upload has emptied its buffer.
std::optional<platform::PlistValue> savedEventBacklog();

}  // namespace demo
