#include "Platform/Crypto/Sha256.h"

#include <openssl/evp.h>

#include <cstdlib>

namespace platform::crypto {

Sha256Digest sha256(std::span<const std::uint8_t> data) {
  Sha256Digest digest{};
  unsigned int length = 0;
  // Hashing memory with a built-in digest fails only when the library itself is broken; a wrong
  // key derived silently would be worse than stopping.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    std::abort();
  }
  return digest;
}

}  // namespace platform::crypto
