#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace platform {

// propertyListNesting for the XML form: the text is followed token by token as libplist 2.2 reads
// it (processing instructions, comments, DOCTYPE, quoted attributes, CDATA in values), up to where
// libplist stops. Anything libplist would not read gives none.
std::optional<int> xmlPropertyListNesting(std::span<const std::uint8_t> bytes, int limit);

}  // namespace platform
