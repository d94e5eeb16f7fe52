/*
 * Builds and prints the paths that say where in a JSON document something is.
 */
#include "Platform/Json/CodingPath.h"

#include <utility>

namespace platform {

CodingPath appending(const CodingPath& path, std::string_view key) {
  // Extends a copy, so the caller can reuse its path for the next sibling.
  CodingPath result = path;
  result.emplace_back(key);
  return result;
}

CodingPath appending(const CodingPath& path, std::size_t index) {
  CodingPath result = path;
  result.push_back(indexComponent(index));
  return result;
}

std::string indexComponent(std::size_t index) {
  // Built in steps: g++ 12 at -O3 reports a false -Wrestrict on "[" + text + "]".
  std::string component = "[";
  component += std::to_string(index);
  component += ']';
  return component;
}

std::string describe(const CodingPath& path) {
  std::string text;
  for (const std::string& component : path) {
    // No dot goes first or before a bracket: "[2]" and "id" give "[2].id".
    if (!text.empty() && !component.starts_with('[')) text += '.';
    text += component;
  }
  return text;
}

}  // namespace platform
