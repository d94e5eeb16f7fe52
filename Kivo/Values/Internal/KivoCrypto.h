#pragma once

#include <cstdint>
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

// Blanks and line breaks at both ends are ignored, nothing else is; nothing on any failure
// (not strict base64, too short, wrong key, altered byte), never a partial plaintext.
std::optional<platform::Bytes> decryptBase64(std::string_view text, std::string_view secret);

}  // namespace kivo::KivoCrypto
