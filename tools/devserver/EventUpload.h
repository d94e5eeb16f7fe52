#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Result.h"

namespace devserver {

// One element of an upload's "events" array.
struct UploadedEvent {
  std::string eventId;
  std::string eventType;  // the wire name, e.g. "ad_request"
  std::int64_t createdAt = 0;
  std::string sessionId;
  std::string payloadJson;  // the "payload" object as compact JSON text

  bool operator==(const UploadedEvent&) const = default;
};

// A POST "/analytics/events" body, checked and taken apart for storage.
struct EventUpload {
  std::optional<std::string> sdkVersion;
  std::optional<std::string> deviceJson;  // the "device" object as compact JSON text
  std::optional<std::string> country;
  std::optional<std::string> mediationPlatform;
  std::size_t rawSize = 0;  // bytes of the body as received
  std::vector<UploadedEvent> events;

  // Strict about JSON and about every event (all five keys with their types, a known event
  // type); lenient about the envelope: its optional keys may be missing or null, and unknown
  // keys are ignored.
  static platform::Result<EventUpload> parse(std::string_view body);
};

// The six event types the SDK uploads.
bool isKnownEventType(std::string_view wireName);

}  // namespace devserver
