// Property lists from disk: the standard user defaults file (backlog, app-info cache) and Info.plist.
// What decodes must write and read back unchanged, in both forms, and nest no deeper than the
// nesting measured before libplist read it (a shortfall would let a deeper list reach its recursion).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>

#include "FuzzCheck.h"
#include "Platform/Foundation/PropertyListNesting.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "Platform/Foundation/Utf8.h"
#include "tests/Support/NestedPropertyList.h"

using platform::PlistValue;
using platform::PropertyListFormat;
using platform::PropertyListSerialization;

namespace {

// Text is read as it comes but written as UTF-8, so only UTF-8 text can come back unchanged; a NaN
// comes back but never equals itself.
bool comparableAfterWriting(const PlistValue& value) {
  return value.visit([](const auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, std::string>) {
      return platform::isValidUtf8(v);
    } else if constexpr (std::is_same_v<T, double>) {
      return !std::isnan(v);
    } else if constexpr (std::is_same_v<T, platform::PlistArray>) {
      for (const PlistValue& item : v) {
        if (!comparableAfterWriting(item)) return false;
      }
      return true;
    } else if constexpr (std::is_same_v<T, platform::PlistDictionary>) {
      for (const auto& [key, item] : v) {
        if (!platform::isValidUtf8(key) || !comparableAfterWriting(item)) return false;
      }
      return true;
    } else {
      return true;
    }
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span bytes(data, size);
  auto value = PropertyListSerialization::decode(bytes);
  if (!value) return 0;
  const auto nesting = platform::propertyListNesting(bytes, platform::kMaxPropertyListNesting);
  FUZZ_CHECK(nesting && platform::testing::nestingOf(*value) <= *nesting);
  if (!comparableAfterWriting(*value)) return 0;
  for (PropertyListFormat format : {PropertyListFormat::binary, PropertyListFormat::xml}) {
    auto written = PropertyListSerialization::encode(*value, format);
    FUZZ_CHECK(written);
    auto read = PropertyListSerialization::decode(*written);
    FUZZ_CHECK(read && *read == *value);
  }
  return 0;
}
