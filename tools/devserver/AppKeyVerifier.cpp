/*
 * Compares a presented app key with the expected one through their digests, keeping only the
 * expected key's digest between calls.
 */
#include "tools/devserver/AppKeyVerifier.h"

#include <openssl/crypto.h>

#include <cstdint>
#include <span>

namespace devserver {

AppKeyVerifier::AppKeyVerifier(std::string_view expectedKey) : expected_(digest(expectedKey)) {}

bool AppKeyVerifier::matches(std::string_view presentedKey) const {
  const auto presented = digest(presentedKey);
  // CRYPTO_memcmp takes one length for both sides, which fits because digests have the same size
  // whatever the key lengths.
  return CRYPTO_memcmp(presented.data(), expected_.data(), expected_.size()) == 0;
}

platform::crypto::Sha256Digest AppKeyVerifier::digest(std::string_view text) {
  return platform::crypto::sha256(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace devserver
