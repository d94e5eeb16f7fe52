#include "Platform/Foundation/PropertyListNesting.h"

#include <algorithm>
#include <string_view>

#include "Platform/Foundation/BinaryPropertyListNesting.h"
#include "Platform/Foundation/XmlPropertyListNesting.h"

namespace platform {

std::optional<int> propertyListNesting(std::span<const std::uint8_t> bytes, int limit) {
  // libplist's own test of the form.
  constexpr std::string_view kBinaryMagic = "bplist00";
  const bool binary =
      bytes.size() >= kBinaryMagic.size() && std::equal(kBinaryMagic.begin(), kBinaryMagic.end(), bytes.begin());
  return binary ? binaryPropertyListNesting(bytes, limit) : xmlPropertyListNesting(bytes, limit);
}

}  // namespace platform
