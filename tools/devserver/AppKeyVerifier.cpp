#include "tools/devserver/AppKeyVerifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace devserver {

AppKeyVerifier::AppKeyVerifier(std::string_view expectedKey) : expected_(digest(expectedKey)) {}

bool AppKeyVerifier::matches(std::string_view presentedKey) const {
  const auto presented = digest(presentedKey);
  if (!expected_ || !presented) return false;
  return CRYPTO_memcmp(presented->data(), expected_->data(), expected_->size()) == 0;
}

std::optional<AppKeyVerifier::Digest> AppKeyVerifier::digest(std::string_view text) {
  Digest digest{};
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 || size != digest.size()) {
    return std::nullopt;
  }
  return digest;
}

}  // namespace devserver
