#include "Kivo/Values/Internal/KivoCrypto.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Kivo/Values/Internal/TextTrimming.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Crypto/Sha256.h"

namespace kivo::KivoCrypto {
namespace {

using platform::crypto::AesKey256;
using platform::crypto::GcmNonce;
using platform::crypto::GcmTag;

// The nonce's 12 bytes are exactly the first 16 characters of the text.
constexpr std::size_t kNonceText = platform::crypto::base64EncodedLength(sizeof(GcmNonce));

AesKey256 keyFor(std::string_view secret) {
  return platform::crypto::sha256(std::span(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()));
}

}  // namespace

std::optional<std::string> encryptToBase64(std::span<const std::uint8_t> plaintext, std::string_view secret) {
  bool given = false;
  return encryptToBase64(
      plaintext.size(),
      [&]() -> std::span<const std::uint8_t> {
        if (std::exchange(given, true)) return {};
        return plaintext;
      },
      secret);
}

std::optional<std::string> encryptToBase64(std::size_t size, const PlaintextPieces& next, std::string_view secret) {
  std::string text;
  if (!encryptToBase64(size, next, secret, text)) return std::nullopt;
  return text;
}

bool encryptToBase64(std::size_t size, const PlaintextPieces& next, std::string_view secret, std::string& text) {
  GcmNonce nonce{};
  if (!platform::crypto::secureRandom(nonce)) return false;
  auto sealer = platform::crypto::AesGcmSealer::start(keyFor(secret), nonce);
  if (!sealer) return false;
  const std::size_t length = platform::crypto::base64EncodedLength(nonce.size() + size + sizeof(GcmTag));
  // Memory kept from a much longer text goes; a text that grows takes a new buffer once.
  if (text.capacity() / 2 > length) std::string().swap(text);
  text.clear();
  text.reserve(length);
  platform::crypto::Base64Writer writer(text);
  writer.append(nonce);
  std::array<std::uint8_t, 16 * 1024> sealed;  // a piece's ciphertext, a part at a time
  std::size_t total = 0;
  for (std::span<const std::uint8_t> piece = next(); !piece.empty(); piece = next()) {
    total += piece.size();
    while (!piece.empty()) {
      const std::size_t part = std::min(piece.size(), sealed.size());
      if (!sealer->seal(piece.first(part), sealed.data())) return false;
      writer.append(std::span(sealed.data(), part));
      piece = piece.subspan(part);
    }
  }
  const std::optional<GcmTag> tag = sealer->finish();
  if (!tag || total != size) return false;
  writer.append(*tag);
  writer.finish();
  return true;
}

std::optional<platform::Bytes> decryptBase64(std::string_view text, std::string_view secret) {
  text = trimmingWhitespaceAndNewlines(text);
  // The nonce apart, the rest decodes into the buffer the plaintext is opened in: nothing of a
  // large text is copied. Padding in the nonce's characters would be padding mid-text.
  if (text.size() < kNonceText || text.substr(0, kNonceText).find('=') != std::string_view::npos) return std::nullopt;
  const auto nonceBytes = platform::crypto::base64Decode(text.substr(0, kNonceText));
  auto bytes = platform::crypto::base64Decode(text.substr(kNonceText));
  if (!nonceBytes || !bytes || bytes->size() <= sizeof(GcmTag)) return std::nullopt;  // 29 bytes at the least
  GcmNonce nonce{};
  std::copy(nonceBytes->begin(), nonceBytes->end(), nonce.begin());
  GcmTag tag{};
  std::copy(bytes->end() - static_cast<std::ptrdiff_t>(tag.size()), bytes->end(), tag.begin());
  bytes->resize(bytes->size() - tag.size());
  if (!platform::crypto::aesGcmOpenInPlace(keyFor(secret), nonce, *bytes, tag)) return std::nullopt;
  return bytes;
}

}  // namespace kivo::KivoCrypto
