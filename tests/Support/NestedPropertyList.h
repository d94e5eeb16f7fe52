#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/PropertyListSerialization.h"

namespace platform::testing {

// A property list of `levels` arrays, each the one item of the array around it, in either form: the
// shape of a hostile or damaged file. `closed` false cuts the XML form before its first closing tag.
inline Bytes nestedArrays(int levels, PropertyListFormat format, bool closed = true) {
  if (format == PropertyListFormat::xml) {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    text.reserve(text.size() + 15 * static_cast<std::size_t>(levels) + 16);
    for (int i = 0; i < levels; ++i) text += "<array>";
    if (!closed) return bytesOf(text);
    for (int i = 0; i < levels; ++i) text += "</array>";
    return bytesOf(text + "\n</plist>\n");
  }
  // Object i is an array holding a reference to object i + 1; the last one is empty. References and
  // offsets are 4 bytes wide.
  Bytes bytes = bytesOf("bplist00");
  auto append = [&bytes](std::uint64_t value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  };
  std::vector<std::uint64_t> offsets;
  for (int i = 0; i < levels; ++i) {
    offsets.push_back(bytes.size());
    if (i + 1 < levels) {
      bytes.push_back(0xA1);
      append(static_cast<std::uint64_t>(i + 1), 4);
    } else {
      bytes.push_back(0xA0);
    }
  }
  const std::uint64_t offsetTable = bytes.size();
  for (std::uint64_t offset : offsets) append(offset, 4);
  bytes.insert(bytes.end(), 6, 0);
  bytes.push_back(4);  // offset width
  bytes.push_back(4);  // reference width
  append(static_cast<std::uint64_t>(levels), 8);
  append(0, 8);  // the top object
  append(offsetTable, 8);
  return bytes;
}

// How deeply `value` nests arrays and dictionaries, as propertyListNesting counts: 0 for a single value.
inline int nestingOf(const PlistValue& value) {
  return value.visit([](const auto& v) {
    using T = std::decay_t<decltype(v)>;
    int deepest = 0;
    if constexpr (std::is_same_v<T, PlistArray>) {
      for (const PlistValue& item : v) deepest = std::max(deepest, nestingOf(item));
      return deepest + 1;
    } else if constexpr (std::is_same_v<T, PlistDictionary>) {
      for (const auto& [key, item] : v) deepest = std::max(deepest, nestingOf(item));
      return deepest + 1;
    } else {
      return deepest;
    }
  });
}

}  // namespace platform::testing
