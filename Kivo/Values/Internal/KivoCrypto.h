#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Platform/Base/Bytes.h"

// The SDK's one encryption routine: AES-256-GCM under the SHA-256 of the secret's UTF-8 bytes,
// carried as base64 of nonce (12) | ciphertext | tag (16). Every secret the SDK keeps or exchanges
// uses it; nothing else in the SDK touches AES-GCM.
namespace kivo::KivoCrypto {

// A fresh random nonce per call; nothing when sealing fails.
std::optional<std::string> encryptToBase64(std::span<const std::uint8_t> plaintext, std::string_view secret);

// Hands out the next piece of a plaintext, valid until the next call; an empty piece ends it.
using PlaintextPieces = std::function<std::span<const std::uint8_t>()>;
// The same for a plaintext of `size` bytes in all that `next` hands out piece by piece: each piece
// is sealed straight into the text, so that a large plaintext is never copied whole. Nothing
// also when the pieces do not add up to `size`.
std::optional<std::string> encryptToBase64(std::size_t size, const PlaintextPieces& next, std::string_view secret);
// The same text written into `text`, whose memory is reused when it is large enough. False on a
// failure; `text` is then left as it was when the nonce or the cipher could not be had, and holds
// nothing usable otherwise.
bool encryptToBase64(std::size_t size, const PlaintextPieces& next, std::string_view secret, std::string& text);

// Blanks and line breaks at both ends are ignored, nothing else is; nothing on any failure
// (not strict base64, too short, wrong key, altered byte), never a partial plaintext.
std::optional<platform::Bytes> decryptBase64(std::string_view text, std::string_view secret);

}  // namespace kivo::KivoCrypto
