/*
 * Fills a buffer with random bytes through OpenSSL.
 */
#include "Kivo/Core/SecureRandomFill.h"

#include <openssl/rand.h>

#include <climits>

namespace kivo {

bool secureRandomFill(std::span<std::uint8_t> bytes) {
  // RAND_bytes takes its length as an int, so a longer span is refused before the cast below could
  // change its size.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

}  // namespace kivo
