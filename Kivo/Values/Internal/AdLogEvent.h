#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Kivo/Values/Internal/AdLogEventType.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonObjectReader.h"

namespace kivo {

// One analytics event. Never changes once made; copied by value.
struct AdLogEvent {
  std::string eventId;  // random UUID, lower case
  AdLogEventType eventType = AdLogEventType::adClick;
  std::int64_t createdAt = 0;  // milliseconds since 1970
  std::string sessionId;
  platform::Json payload = platform::Json::object();  // not stored in the backlog
  std::string payloadJsonString;                      // the payload as compact JSON

  // Stamps a new record now: identifier, time, the given session, the payload and its text. Fails
  // with the EncodingError when the payload or the session cannot be written as JSON (a non-finite
  // number, text that is not UTF-8): such a record could never be stored or uploaded.
  static platform::Result<AdLogEvent> make(AdLogEventType type, platform::Json payload, std::string sessionId);

  // Backlog element: the five stored keys, payload as text. Reading rebuilds the payload from its
  // text (an empty object when the text is not a JSON object) and fails on a missing key, a wrong
  // type or an unknown event type.
  platform::Json toJson() const;
  static AdLogEvent fromJson(platform::JsonObjectReader& reader);
  // The same element as compact JSON text appended to `out`, for whole backlogs without building
  // a Json value; false, with `out` unchanged, when a text field is not UTF-8.
  bool appendBacklogText(std::string& out) const;
  // How many bytes appendBacklogText writes; nothing when it would fail.
  std::optional<std::size_t> backlogTextLength() const;

  // Upload element: the wire name and the payload as an object.
  platform::Json uploadElement() const;

  bool operator==(const AdLogEvent&) const = default;
};

}  // namespace kivo
