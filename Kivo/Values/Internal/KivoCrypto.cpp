#include "Kivo/Values/Internal/KivoCrypto.h"

#include "Kivo/Values/Internal/TextTrimming.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Crypto/Sha256.h"

namespace kivo::KivoCrypto {
namespace {

using platform::crypto::AesKey256;
using platform::crypto::GcmNonce;

AesKey256 keyFor(std::string_view secret) {
  return platform::crypto::sha256(std::span(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()));
}

}  // namespace

std::optional<std::string> encryptToBase64(std::span<const std::uint8_t> plaintext, std::string_view secret) {
  GcmNonce nonce{};
  if (!platform::crypto::secureRandom(nonce)) return std::nullopt;
  auto box = platform::crypto::aesGcmSeal(keyFor(secret), nonce, plaintext);
  if (!box) return std::nullopt;
  return platform::crypto::base64Encode(box->combined());
}

std::optional<platform::Bytes> decryptBase64(std::string_view text, std::string_view secret) {
  const auto combined = platform::crypto::base64Decode(trimmingWhitespaceAndNewlines(text));
  if (!combined) return std::nullopt;
  const auto box = platform::crypto::SealedBox::fromCombined(*combined);
  if (!box || box->ciphertext.empty()) return std::nullopt;  // 29 bytes at the least
  return platform::crypto::aesGcmOpen(keyFor(secret), *box);
}

}  // namespace kivo::KivoCrypto
