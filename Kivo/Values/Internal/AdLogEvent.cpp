#include "Kivo/Values/Internal/AdLogEvent.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>

#include "Platform/Foundation/Utf8.h"
#include "Platform/Foundation/Uuid.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonObjectWriter.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Json/JsonText.h"
#include "Platform/Runtime/Clock.h"

namespace kivo {
namespace {

std::string lowerCaseUuid() {
  std::string text = platform::Uuid::random().uuidString();
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::int64_t millisecondsSince1970(double seconds) {
  const double millis = std::trunc(seconds * 1000);
  // A clock that cannot be expressed in 64 bits of milliseconds gives 0 rather than undefined behaviour.
  if (!std::isfinite(millis) || std::fabs(millis) >= 9.2e18) return 0;
  return static_cast<std::int64_t>(millis);
}

// The backlog element's members, listed once for both of its writers.
template <class Member>
void forEachBacklogMember(const AdLogEvent& event, Member&& member) {
  member("eventId", std::string_view(event.eventId));
  member("eventType", platform::rawValue(event.eventType));
  member("createdAt", event.createdAt);
  member("sessionId", std::string_view(event.sessionId));
  member("payloadJsonString", std::string_view(event.payloadJsonString));
}

// The members' names are plain ASCII words: quoted, they need no escape and no check. Records are
// written by the hundred thousand, so these skip the general string writer.
constexpr std::size_t keyLength(std::string_view key) { return key.size() + 2; }
void appendKey(std::string& out, std::string_view key) {
  out += '"';
  out += key;
  out += '"';
}

using Digits = std::array<char, 24>;

std::string_view decimalText(std::int64_t value, Digits& digits) {
  return {digits.data(), static_cast<std::size_t>(
                             std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr - digits.data())};
}

platform::Json payloadFromText(const std::string& text) {
  platform::Result<platform::Json> parsed = platform::parseJson(text);
  if (parsed && parsed->is_object()) return std::move(parsed).value();
  return platform::Json::object();
}

}  // namespace

platform::Result<AdLogEvent> AdLogEvent::make(AdLogEventType type, platform::Json payload, std::string sessionId) {
  if (!platform::isValidUtf8(sessionId)) {
    return platform::EncodingError::make({"sessionId"}, "Unable to encode text that is not valid UTF-8.");
  }
  platform::Result<platform::Bytes> payloadText = platform::writeJson(payload);
  if (!payloadText) return payloadText.error();
  AdLogEvent event;
  event.eventId = lowerCaseUuid();
  event.eventType = type;
  event.createdAt = millisecondsSince1970(platform::Clock::current().now());
  event.sessionId = std::move(sessionId);
  event.payloadJsonString = platform::stringOf(*payloadText);
  event.payload = std::move(payload);
  return event;
}

platform::Json AdLogEvent::toJson() const {
  platform::JsonObjectWriter writer;
  forEachBacklogMember(*this, [&writer](std::string_view key, const auto& value) { writer.set(key, value); });
  return writer.take();
}

bool AdLogEvent::appendBacklogText(std::string& out) const {
  const std::size_t start = out.size();
  bool written = true;
  char separator = '{';
  forEachBacklogMember(*this, [&](std::string_view key, const auto& value) {
    out += separator;
    separator = ',';
    appendKey(out, key);
    out += ':';
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::int64_t>) {
      Digits digits;
      out += decimalText(value, digits);
    } else {
      written = written && platform::appendJsonString(out, value);
    }
  });
  out += '}';
  if (!written) out.resize(start);
  return written;
}

std::optional<std::size_t> AdLogEvent::backlogTextLength() const {
  std::size_t length = 1;  // the closing brace; each member adds its separator or the opening one
  bool valid = true;
  forEachBacklogMember(*this, [&](std::string_view key, const auto& value) {
    std::optional<std::size_t> valueLength;
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::int64_t>) {
      Digits digits;
      valueLength = decimalText(value, digits).size();
    } else {
      valueLength = platform::jsonStringLength(value);
    }
    valid = valid && valueLength;
    if (valid) length += 2 + keyLength(key) + *valueLength;  // separator and colon
  });
  if (!valid) return std::nullopt;
  return length;
}

AdLogEvent AdLogEvent::fromJson(platform::JsonObjectReader& reader) {
  AdLogEvent event;
  event.eventId = reader.require<std::string>("eventId");
  event.eventType = reader.require<AdLogEventType>("eventType");
  event.createdAt = reader.require<std::int64_t>("createdAt");
  event.sessionId = reader.require<std::string>("sessionId");
  event.payloadJsonString = reader.require<std::string>("payloadJsonString");
  if (!reader.failed()) event.payload = payloadFromText(event.payloadJsonString);
  return event;
}

platform::Json AdLogEvent::uploadElement() const {
  platform::Json element = platform::JsonObjectWriter()
                               .set("eventId", eventId)
                               .set("eventType", wireName(eventType))
                               .set("createdAt", createdAt)
                               .set("sessionId", sessionId)
                               .take();
  element["payload"] = payload;
  return element;
}

}  // namespace kivo
