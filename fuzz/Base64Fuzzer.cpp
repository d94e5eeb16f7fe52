// Strict base64 in both directions.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/Crypto/Base64.h"

using platform::crypto::base64Decode;
using platform::crypto::base64Encode;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Any bytes encode and come back unchanged.
  auto back = base64Decode(base64Encode(std::span(data, size)));
  FUZZ_CHECK(back && *back == kivo::fuzz::bytesOf(data, size));

  // Text that decodes re-encodes to text of its length that decodes to the same bytes (the two
  // may differ in the unused bits of the last character).
  const auto text = kivo::fuzz::textOf(data, size);
  auto decoded = base64Decode(text);
  if (!decoded) return 0;
  FUZZ_CHECK(decoded->size() <= size / 4 * 3);
  const auto encoded = base64Encode(*decoded);
  FUZZ_CHECK(encoded.size() == size);
  auto again = base64Decode(encoded);
  FUZZ_CHECK(again && *again == *decoded);
  return 0;
}
