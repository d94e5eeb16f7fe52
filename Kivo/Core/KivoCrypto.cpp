/*
 * Encrypts bytes with AES-GCM into one Base64 text and decrypts such text again, with a key hashed
 * from the caller's secret. Both directions share one layout, nonce then ciphertext then tag, so a
 * change to the order on one side must be made on the other. Every failure comes back as an empty
 * optional.
 */
#include "Kivo/Core/KivoCrypto.h"

#include <algorithm>

#include "Kivo/Core/TextTrimming.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Crypto/Sha256.h"

namespace kivo::KivoCrypto {
namespace {

using platform::crypto::AesKey256;
using platform::crypto::GcmNonce;
using platform::crypto::GcmTag;

// Hashing turns a secret of any length into the 32 bytes AES-256 takes; both directions must
// derive the key this way.
AesKey256 keyFor(std::string_view secret) {
  return platform::crypto::sha256(
      std::span(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()));
}

}  // namespace

std::optional<std::string> encryptToBase64(std::span<const std::uint8_t> plaintext, std::string_view secret) {
  GcmNonce nonce{};
  // A fresh nonce for each call: GCM breaks down if a nonce is reused under the same key.
  if (!platform::crypto::secureRandom(nonce)) return std::nullopt;
  auto box = platform::crypto::aesGcmSeal(keyFor(secret), nonce, plaintext);
  if (!box) return std::nullopt;
  platform::Bytes combined;
  combined.reserve(nonce.size() + box->ciphertext.size() + box->tag.size());
  combined.insert(combined.end(), box->nonce.begin(), box->nonce.end());
  combined.insert(combined.end(), box->ciphertext.begin(), box->ciphertext.end());
  combined.insert(combined.end(), box->tag.begin(), box->tag.end());
  return platform::crypto::base64Encode(combined);
}

std::optional<platform::Bytes> decryptBase64(std::string_view text, std::string_view secret) {
  const auto combined = platform::crypto::base64Decode(trimmingWhitespaceAndNewlines(text));
  if (!combined) return std::nullopt;
  constexpr std::size_t kNonce = std::tuple_size_v<GcmNonce>, kTag = std::tuple_size_v<GcmTag>;
  // This check comes first so that the unsigned subtraction below can't wrap. With a 12-byte nonce
  // and a 16-byte tag, 29 bytes is the shortest input accepted.
  if (combined->size() < kNonce + 1) return std::nullopt;
  if (combined->size() - kNonce < kTag + 1) return std::nullopt;

  platform::crypto::SealedBox box;
  std::copy_n(combined->begin(), kNonce, box.nonce.begin());
  std::copy(combined->end() - kTag, combined->end(), box.tag.begin());
  box.ciphertext.assign(combined->begin() + kNonce, combined->end() - kTag);
  return platform::crypto::aesGcmOpen(keyFor(secret), box);
}

}  // namespace kivo::KivoCrypto
