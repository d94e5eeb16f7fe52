#pragma once

// The event backlog's work done the plain way, as the floor of the logger's: the JSON array of
// backlog elements by direct appends (no field table, no UTF-8 check), a piece at a time, each
// piece sealed with AES-256-GCM, put in base64 and written on at once, into one atomic file write;
// read back with one base64 decode, the open in place and the records taken from the elements one
// by one as the parser reads them. No whole copy of a backlog beside another: the same bytes as
// the SDK's (BacklogBenchmarks checks it), the same crypto.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Crypto/Sha256.h"
#include "Platform/Foundation/FileManager.h"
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

// The text of a backlog's array, handed out a piece of some 64 KiB at a time.
template <class Records>
class PlainBacklogPieces {
 public:
  static constexpr std::size_t kPieceSize = 64 * 1024;

  explicit PlainBacklogPieces(const Records& events) : events_(events), next_(events.begin()) {}

  // Appends the next piece to `text`; false once the whole array was handed out.
  bool next(std::string& text) {
    if (done_) return false;
    const std::size_t start = text.size();
    if (next_ == events_.begin()) text += '[';
    while (next_ != events_.end() && text.size() - start < kPieceSize) {
      if (next_ != events_.begin()) text += ',';
      append(text, *next_++);
    }
    if (next_ == events_.end()) {
      text += ']';
      done_ = true;
    }
    return true;
  }

 private:
  template <class Record>
  static void append(std::string& text, const Record& event) {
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

  const Records& events_;
  typename Records::const_iterator next_;
  bool done_ = false;
};

// The whole text at once, to check that it is the logger's.
template <class Records>
std::string plainBacklogText(const Records& events) {
  std::string text;
  PlainBacklogPieces pieces(events);
  while (pieces.next(text)) {
  }
  return text;
}

inline platform::crypto::AesKey256 plainKey(std::string_view secret) {
  return platform::crypto::sha256(std::span(reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size()));
}

// base64 of nonce | ciphertext | tag, as `file`'s whole content in one atomic write.
template <class Records>
bool plainSaveBacklog(const Records& events, std::string_view secret, const std::filesystem::path& file) {
  platform::crypto::GcmNonce nonce{};
  if (!platform::crypto::secureRandom(nonce)) return false;
  auto sealer = platform::crypto::AesGcmSealer::start(plainKey(secret), nonce);
  if (!sealer) return false;
  const auto bytes = [](const std::string& text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  };
  return platform::FileManager::writeAtomically(
             file,
             [&](const platform::ByteSink& sink) {
               std::string text, encoded;
               platform::crypto::Base64Writer writer(encoded);
               writer.append(nonce);
               PlainBacklogPieces pieces(events);
               while (pieces.next(text)) {
                 if (!sealer->seal(bytes(text), reinterpret_cast<std::uint8_t*>(text.data()))) return false;
                 writer.append(bytes(text));
                 if (!sink(bytes(encoded))) return false;
                 text.clear();
                 encoded.clear();
               }
               const auto tag = sealer->finish();
               if (!tag) return false;
               writer.append(*tag);
               writer.finish();
               return sink(bytes(encoded));
             })
      .ok();
}

// The records of a sealed backlog; nothing when it does not open or parse.
inline std::optional<std::deque<kivo::AdLogEvent>> plainRecords(std::string_view sealed, std::string_view secret) {
  using platform::crypto::GcmNonce;
  using platform::crypto::GcmTag;
  auto combined = platform::crypto::base64Decode(sealed);
  if (!combined || combined->size() < sizeof(GcmNonce) + sizeof(GcmTag)) return std::nullopt;
  GcmNonce nonce{};
  GcmTag tag{};
  std::copy_n(combined->begin(), nonce.size(), nonce.begin());
  std::copy_n(combined->end() - static_cast<std::ptrdiff_t>(tag.size()), tag.size(), tag.begin());
  const std::span<std::uint8_t> text =
      std::span(*combined).subspan(nonce.size(), combined->size() - nonce.size() - tag.size());
  if (!platform::crypto::aesGcmOpenInPlace(plainKey(secret), nonce, text, tag)) return std::nullopt;
  std::deque<kivo::AdLogEvent> events;
  platform::JsonElementStream stream;
  stream.element = [&events](platform::Json&& element) {
    kivo::AdLogEvent event;
    event.eventId = std::move(element["eventId"].get_ref<std::string&>());
    event.eventType = *platform::fromRawValue<kivo::AdLogEventType>(element["eventType"].get_ref<std::string&>());
    event.createdAt = element["createdAt"].get<std::int64_t>();
    event.sessionId = std::move(element["sessionId"].get_ref<std::string&>());
    event.payloadJsonString = std::move(element["payloadJsonString"].get_ref<std::string&>());
    event.payload = platform::Json::parse(event.payloadJsonString);
    events.push_back(std::move(event));
  };
  const auto parsed = platform::parseJson(text, stream);
  if (!parsed || !parsed->is_array()) return std::nullopt;
  return events;
}

}  // namespace bench
