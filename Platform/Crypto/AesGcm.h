#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "Platform/Base/Bytes.h"

namespace platform::crypto {

using AesKey256 = std::array<std::uint8_t, 32>;
using GcmNonce = std::array<std::uint8_t, 12>;
using GcmTag = std::array<std::uint8_t, 16>;

// AES-256-GCM output: the ciphertext is as long as the plaintext.
struct SealedBox {
  GcmNonce nonce{};
  Bytes ciphertext;
  GcmTag tag{};

  // The one-piece form that is stored and sent: nonce | ciphertext | tag.
  Bytes combined() const;
  // The box of a one-piece form; nothing when it is shorter than a nonce and a tag.
  static std::optional<SealedBox> fromCombined(std::span<const std::uint8_t> bytes);
};

// AES-256-GCM with a 12-byte nonce, a 16-byte tag and no additional authenticated data.
// Nothing when the cipher fails.
std::optional<SealedBox> aesGcmSeal(const AesKey256& key, const GcmNonce& nonce,
                                    std::span<const std::uint8_t> plaintext);
// Nothing when the tag does not match (checked in constant time) or the cipher fails.
std::optional<Bytes> aesGcmOpen(const AesKey256& key, const SealedBox& box);

}  // namespace platform::crypto
