#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/PlistValue.h"
#include "Platform/Foundation/Result.h"

namespace platform {

enum class PropertyListFormat { xml, binary };

// Property lists in Apple's XML and binary forms: read and XML written through libplist, the binary
// form written by BinaryPropertyListWriter. Values of kinds PlistValue does not hold (dates, UIDs)
// are left out when reading. Integers are signed 64-bit.
class PropertyListSerialization {
 public:
  // Either form, told apart by its header. Arrays and dictionaries nested deeper than
  // kMaxPropertyListNesting, and binary lists that share containers so much that they would expand
  // to more values than bytes, are refused. Errors: NSCocoaErrorDomain 3840 (corrupt).
  static Result<PlistValue> decode(std::span<const std::uint8_t> bytes);
  // Errors: NSCocoaErrorDomain 3851 (cannot write).
  static Result<Bytes> encode(const PlistValue& value, PropertyListFormat format);
  // The dictionary a property-list file holds; empty when the file is missing, unreadable, corrupt
  // or holds something else (settings files read this way start over rather than fail).
  static PlistDictionary readDictionary(const std::filesystem::path& path);
  // A dictionary as a property-list file, replaced atomically (FileManager::writeAtomically); the
  // binary form goes to the file in pieces, large values straight from the dictionary.
  static Result<void> writeAtomically(const PlistDictionary& dictionary, PropertyListFormat format,
                                      const std::filesystem::path& path);
};

}  // namespace platform
