#pragma once

#include <array>
#include <cstdint>
#include <memory>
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
// The same, turning `data` from the ciphertext into the plaintext where it lies: a large message
// is not copied. False when the tag does not match or the cipher fails; `data` then holds
// nothing to use.
bool aesGcmOpenInPlace(const AesKey256& key, const GcmNonce& nonce, std::span<std::uint8_t> data, const GcmTag& tag);

// aesGcmSeal for a message handed over piece by piece: each piece's ciphertext, as long as the
// piece, comes out at once, and the tag at the end, so that a large message is never whole.
class AesGcmSealer {
 public:
  // Nothing when the cipher cannot be set up.
  static std::optional<AesGcmSealer> start(const AesKey256& key, const GcmNonce& nonce);
  ~AesGcmSealer();
  AesGcmSealer(AesGcmSealer&&) noexcept;
  AesGcmSealer& operator=(AesGcmSealer&&) noexcept;

  // `out` has room for in.size() bytes; it may be in.data() itself.
  bool seal(std::span<const std::uint8_t> in, std::uint8_t* out);
  // The tag of everything sealed; nothing when the cipher fails.
  std::optional<GcmTag> finish();

 private:
  struct Cipher;
  explicit AesGcmSealer(std::unique_ptr<Cipher> cipher);
  std::unique_ptr<Cipher> cipher_;
};

}  // namespace platform::crypto
