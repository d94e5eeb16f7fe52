#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "Platform/Json/CodingPath.h"

namespace platform {

// Where things stand in a JSON text, by line, for messages that send a person to the spot in their
// file: the line of each value (of its key, for an object member) and the line where the text stops
// being JSON. Nesting deeper than kMaxJsonNestingDepth counts as where the text stops.
class JsonLineIndex {
 public:
  explicit JsonLineIndex(std::string_view text);

  // Lines count from 1. The line of the value at `path`, else of its nearest enclosing value that
  // the text has.
  std::size_t line(const CodingPath& path) const;
  // Where the text stops being JSON, and the path that was being read there; absent for valid JSON.
  std::optional<std::size_t> errorLine() const { return errorLine_; }
  const CodingPath& errorPath() const { return errorPath_; }

 private:
  friend class JsonLineRecorder;
  std::map<CodingPath, std::size_t> lines_;
  std::optional<std::size_t> errorLine_;
  CodingPath errorPath_;
};

}  // namespace platform
