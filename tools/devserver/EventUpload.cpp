/*
 * Turns the JSON body of an upload into an EventUpload, or into an error that names the offending
 * key. EventUpload::parse checks the envelope first and then passes the array elements one by one
 * to parseEvent. The first problem ends the parse, so a single bad event refuses the whole upload
 * and no partial result gets out. Keys that are not looked up here are ignored.
 */
#include "tools/devserver/EventUpload.h"

#include <array>

#include "tools/devserver/DevServerError.h"
#include "tools/devserver/JsonBody.h"

namespace devserver {
namespace {

using nlohmann::json;

// Names are compared exactly, case included. A new type also needs the array size raised.
constexpr std::array<std::string_view, 6> kEventTypes{"ad_click",    "ad_impression",     "ad_request",
                                                      "ad_response", "ad_response_error", "marker_checkpoint"};

// An optional envelope key: absent or null is fine, any other type than expected is not.
platform::Result<std::optional<std::string>> optionalText(const json& envelope, const char* key) {
  const auto it = envelope.find(key);
  // Success with an empty optional, which callers must tell apart from the error below.
  if (it == envelope.end() || it->is_null()) return std::optional<std::string>();
  if (!it->is_string()) return devServerError(std::string("\"") + key + "\" must be a string");
  return std::optional<std::string>(it->get<std::string>());
}

platform::Result<UploadedEvent> parseEvent(const json& element, std::size_t index) {
  // Prefixes each message with the zero-based position, so a bad second event reads "events[1]:
  // ...".
  const std::string where = "events[" + std::to_string(index) + "]";
  if (!element.is_object()) return devServerError(where + " must be an object");
  // Returns null on success and writes out only then; the callers below treat a non-null pointer
  // as the failure to pass on.
  auto text = [&](const char* key, std::string& out) -> platform::ErrorPtr {
    const auto it = element.find(key);
    if (it == element.end() || !it->is_string()) return devServerError(where + ": \"" + key + "\" must be a string");
    out = it->get<std::string>();
    return nullptr;
  };

  UploadedEvent event;
  if (auto error = text("eventId", event.eventId)) return error;
  if (auto error = text("eventType", event.eventType)) return error;
  if (!isKnownEventType(event.eventType)) {
    // dump() quotes and escapes the received name, so a quote or newline in it cannot garble the
    // message.
    return devServerError(where + ": \"eventType\" " + json(event.eventType).dump() + " is not a known event type");
  }
  const auto createdAt = element.find("createdAt");
  // A missing key and a value that is no fitting integer both end up as nullopt and share one
  // message.
  const auto createdAtMs = createdAt == element.end() ? std::nullopt : int64Value(*createdAt);
  if (!createdAtMs) return devServerError(where + ": \"createdAt\" must be an integer (milliseconds since 1970)");
  event.createdAt = *createdAtMs;
  if (auto error = text("sessionId", event.sessionId)) return error;
  const auto payload = element.find("payload");
  if (payload == element.end() || !payload->is_object())
    return devServerError(where + ": \"payload\" must be an object");
  // Stored as re-serialized JSON, not as the bytes received: whitespace is dropped and object keys
  // come out sorted.
  event.payloadJson = payload->dump();
  return event;
}

}  // namespace

bool isKnownEventType(std::string_view wireName) {
  for (auto known : kEventTypes) {
    if (known == wireName) return true;
  }
  return false;
}

platform::Result<EventUpload> EventUpload::parse(std::string_view body) {
  auto parsed = parseJsonBody(body);
  if (!parsed) return parsed.error();
  const json& envelope = parsed.value();
  if (!envelope.is_object()) return devServerError("the upload must be a JSON object");

  EventUpload upload;
  // Bytes of the body as received, whitespace included, so it can exceed the sum of the stored
  // texts.
  upload.rawSize = body.size();
  // Pairs each key with a pointer to the field it fills, so the three optional texts share one
  // check.
  for (auto [key, field] : {std::pair{"sdkVersion", &upload.sdkVersion}, std::pair{"country", &upload.country},
                            std::pair{"mediationPlatform", &upload.mediationPlatform}}) {
    auto value = optionalText(envelope, key);
    if (!value) return value.error();
    *field = std::move(value).value();
  }
  // As with the optional texts, null counts as absent and leaves deviceJson empty.
  if (const auto device = envelope.find("device"); device != envelope.end() && !device->is_null()) {
    if (!device->is_object()) return devServerError("\"device\" must be an object");
    upload.deviceJson = device->dump();
  }

  const auto events = envelope.find("events");
  // Unlike the keys above, this one is required, yet an empty array passes and gives an upload
  // without events.
  if (events == envelope.end() || !events->is_array()) return devServerError("\"events\" must be an array");
  upload.events.reserve(events->size());
  for (std::size_t i = 0; i < events->size(); ++i) {
    auto event = parseEvent((*events)[i], i);
    if (!event) return event.error();
    upload.events.push_back(std::move(event).value());
  }
  return upload;
}

}  // namespace devserver
