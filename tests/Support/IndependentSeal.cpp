#include "tests/Support/IndependentSeal.h"

#include <openssl/evp.h>

#include <cstdlib>
#include <vector>

namespace kivo::testing {
namespace {

std::string base64(const std::vector<std::uint8_t>& bytes) {
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t chunk =
        (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += alphabet[(chunk >> 18) & 63];
    out += alphabet[(chunk >> 12) & 63];
    out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
  }
  return out;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

std::string independentSeal(std::string_view plaintext, std::string_view secret,
                            const std::array<std::uint8_t, 12>& nonce) {
  unsigned char key[32];
  unsigned int keyLength = 0;
  check(EVP_Digest(secret.data(), secret.size(), key, &keyLength, EVP_sha256(), nullptr) == 1);

  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  check(ctx != nullptr);
  check(EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1);
  check(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1);
  check(EVP_EncryptInit_ex(ctx, nullptr, nullptr, key, nonce.data()) == 1);
  std::vector<std::uint8_t> out(nonce.begin(), nonce.end());
  out.resize(12 + plaintext.size() + 16);
  int written = 0;
  check(EVP_EncryptUpdate(ctx, out.data() + 12, &written, reinterpret_cast<const unsigned char*>(plaintext.data()),
                          static_cast<int>(plaintext.size())) == 1);
  int finalWritten = 0;
  check(EVP_EncryptFinal_ex(ctx, out.data() + 12 + written, &finalWritten) == 1);
  check(EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, out.data() + 12 + plaintext.size()) == 1);
  EVP_CIPHER_CTX_free(ctx);
  return base64(out);
}

}  // namespace kivo::testing
