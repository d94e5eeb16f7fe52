#pragma once

// The event backlog's work done the plain way, as the floor of the logger's: the JSON array of
// backlog elements by direct appends (no field table, no UTF-8 check), sealed whole with AES-256-GCM
// and put in base64; read back with one JSON parse and each record taken from its members. The same
// bytes as the SDK's (BacklogBenchmarks checks it), the same crypto.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Json/JsonSerialization.h"

namespace bench {

inline void appendPlainString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

template <class Records>
std::string plainBacklogText(const Records& events) {
  std::string text = "[";
  for (const kivo::AdLogEvent& event : events) {
    if (text.size() > 1) text += ',';
    text += R"({"eventId":)";
    appendPlainString(text, event.eventId);
    text += R"(,"eventType":")";
    text += platform::rawValue(event.eventType);
    text += R"(","createdAt":)";
    text += std::to_string(event.createdAt);
    text += R"(,"sessionId":)";
    appendPlainString(text, event.sessionId);
    text += R"(,"payloadJsonString":)";
    appendPlainString(text, event.payloadJsonString);
    text += '}';
  }
  text += ']';
  return text;
}

inline platform::crypto::AesKey256 plainKey(std::string_view secret) {
  return platform::crypto::sha256(std::span(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()));
}

// base64 of nonce | ciphertext | tag.
inline std::optional<std::string> plainSeal(const std::string& text, std::string_view secret) {
  platform::crypto::GcmNonce nonce{};
  if (!platform::crypto::secureRandom(nonce)) return std::nullopt;
  const auto box = platform::crypto::aesGcmSeal(
      plainKey(secret), nonce, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  if (!box) return std::nullopt;
  return platform::crypto::base64Encode(box->combined());
}

// The records of a sealed backlog; nothing when it does not open or parse.
inline std::optional<std::vector<kivo::AdLogEvent>> plainRecords(std::string_view sealed, std::string_view secret) {
  const auto combined = platform::crypto::base64Decode(sealed);
  const auto box = combined ? platform::crypto::SealedBox::fromCombined(*combined) : std::nullopt;
  const auto plaintext = box ? platform::crypto::aesGcmOpen(plainKey(secret), *box) : std::nullopt;
  auto parsed = plaintext ? platform::parseJson(*plaintext) : platform::Result<platform::Json>(platform::Json());
  if (!parsed || !parsed->is_array()) return std::nullopt;
  std::vector<kivo::AdLogEvent> events;
  events.reserve(parsed->size());
  for (platform::Json& element : parsed.value()) {
    kivo::AdLogEvent event;
    event.eventId = std::move(element["eventId"].get_ref<std::string&>());
    event.eventType = *platform::fromRawValue<kivo::AdLogEventType>(element["eventType"].get_ref<std::string&>());
    event.createdAt = element["createdAt"].get<std::int64_t>();
    event.sessionId = std::move(element["sessionId"].get_ref<std::string&>());
    event.payloadJsonString = std::move(element["payloadJsonString"].get_ref<std::string&>());
    event.payload = platform::Json::parse(event.payloadJsonString);
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace bench
