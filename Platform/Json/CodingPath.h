#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where in a JSON document a coder is: member names, and array positions written "[i]".
using CodingPath = std::vector<std::string>;

CodingPath appending(const CodingPath& path, std::string_view key);
CodingPath appending(const CodingPath& path, std::size_t index);
// The component of an array position: "[i]".
std::string indexComponent(std::size_t index);

// "adUnits[0].name"; empty for the top level.
std::string describe(const CodingPath& path);

}  // namespace platform
