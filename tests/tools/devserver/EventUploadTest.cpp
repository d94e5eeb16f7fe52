/*
 * Tests how the body of an event upload is parsed into its envelope fields and events. One
 * complete upload shows what is taken over, a second test shows which envelope keys may be absent
 * or null, and a table of broken bodies shows what is refused and with which message. Most of the
 * broken events come from withEvent(), which changes a single key of the valid kEvent, so each
 * such case has exactly one fault.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tools/devserver/EventUpload.h"

namespace devserver {
namespace {

using nlohmann::json;

const json kEvent{
    {"eventId", "3b241101-e2bb-4255-8caf-4136c566a962"},
    {"eventType", "ad_response_error"},
    {"createdAt", 1767225600123},
    {"sessionId", "session-1"},
    {"payload", {{"adFormat", "rewarded_video"}, {"adUnitId", "u1"}, {"code", 3}, {"message", "No fill"}}}};

// Wraps a copy of kEvent, with one key replaced, in an upload. A discarded value means "remove the
// key"; null cannot play that part because it is a JSON value that some cases need to send.
json withEvent(const std::string& key, const json& value) {
  json event = kEvent;
  if (value.is_discarded()) {
    event.erase(key);
  } else {
    event[key] = value;
  }
  return json{{"events", json::array({event})}};
}

TEST(EventUploadTest, TakesApartAFullUpload) {
  // Indented with dump(2) on purpose: the raw size must count the body as received, while the
  // device and payload texts below are expected in compact form. The unknown key "somethingNew"
  // must not make the parse fail.
  const std::string body = json{
      {"sdkVersion", "1.1.46-beta"},
      {"events", json::array({kEvent})},
      {"device", {{"deviceId", ""}, {"idfv", nullptr}, {"os", "iOS"}}},
      {"country", "US"},
      {"mediationPlatform", "admob"},
      {"somethingNew", true}}.dump(2);
  const auto upload = EventUpload::parse(body);
  ASSERT_TRUE(upload.ok()) << upload.error()->localizedDescription();
  EXPECT_EQ(upload->sdkVersion, "1.1.46-beta");
  // The empty string and the null inside the device block are kept as they came; only a missing or
  // null block as a whole counts as absent.
  EXPECT_EQ(upload->deviceJson, R"({"deviceId":"","idfv":null,"os":"iOS"})");
  EXPECT_EQ(upload->country, "US");
  EXPECT_EQ(upload->mediationPlatform, "admob");
  EXPECT_EQ(upload->rawSize, body.size());
  ASSERT_EQ(upload->events.size(), 1u);
  EXPECT_EQ(upload->events[0], (UploadedEvent{"3b241101-e2bb-4255-8caf-4136c566a962", "ad_response_error",
                                              1767225600123, "session-1", kEvent["payload"].dump()}));
}

TEST(EventUploadTest, IsLenientAboutTheEnvelopesOptionalKeys) {
  // Null and missing mean the same for the envelope's optional keys. "events" is the one key that
  // has to be there, though it may be empty.
  for (const char* body : {R"({"events": []})", R"({"events": [], "country": null, "device": null})"}) {
    SCOPED_TRACE(body);
    const auto upload = EventUpload::parse(body);
    ASSERT_TRUE(upload.ok()) << upload.error()->localizedDescription();
    EXPECT_EQ(upload->sdkVersion, std::nullopt);
    EXPECT_EQ(upload->deviceJson, std::nullopt);
    EXPECT_EQ(upload->country, std::nullopt);
    EXPECT_EQ(upload->mediationPlatform, std::nullopt);
    EXPECT_TRUE(upload->events.empty());
  }
}

TEST(EventUploadTest, IsStrictAboutJsonAndEveryEvent) {
  const json absent = json::value_t::discarded;
  // The outer object is a level too: with 64 arrays inside it this body is 65 levels deep and
  // refused, while the one with 63 arrays is exactly 64 deep and accepted. Both are properly
  // closed, so depth is the only difference.
  std::string deep = R"({"events": [], "x": )";
  for (int i = 0; i < 64; ++i) deep += "[";
  for (int i = 0; i < 64; ++i) deep += "]";
  deep += "}";
  std::string deepButAllowed = R"({"events": [], "x": )";
  for (int i = 0; i < 63; ++i) deepButAllowed += "[";
  for (int i = 0; i < 63; ++i) deepButAllowed += "]";
  deepButAllowed += "}";
  ASSERT_TRUE(EventUpload::parse(deepButAllowed).ok());

  struct Case {
    std::string body;
    std::string error;
  };
  // Some cases look almost right. The byte \xff is never valid in UTF-8, 18446744073709551615 does
  // not fit a signed 64-bit integer, and the payload "{}" is a string that holds JSON, not an
  // object. A null sessionId is refused, unlike a null in the envelope.
  const Case cases[] = {
      {"", "malformed JSON"},
      {R"({"events": [})", "malformed JSON"},
      {"{\"events\": [], \"sdkVersion\": \"\xff\"}", "malformed JSON"},
      {deep, "malformed JSON: nested deeper than 64 levels"},
      {"[]", "the upload must be a JSON object"},
      {"{}", "\"events\" must be an array"},
      {R"({"events": {}})", "\"events\" must be an array"},
      {R"({"events": [], "sdkVersion": 1})", "\"sdkVersion\" must be a string"},
      {R"({"events": [], "device": "iPhone"})", "\"device\" must be an object"},
      {R"({"events": [1]})", "events[0] must be an object"},
      {withEvent("eventId", absent).dump(), "events[0]: \"eventId\" must be a string"},
      {withEvent("eventType", "adClick").dump(), "events[0]: \"eventType\" \"adClick\" is not a known event type"},
      {withEvent("createdAt", 1767225600.5).dump(), "events[0]: \"createdAt\" must be an integer"},
      {withEvent("createdAt", "1767225600123").dump(), "events[0]: \"createdAt\" must be an integer"},
      {withEvent("createdAt", 18446744073709551615ull).dump(), "events[0]: \"createdAt\" must be an integer"},
      {withEvent("sessionId", nullptr).dump(), "events[0]: \"sessionId\" must be a string"},
      {withEvent("payload", "{}").dump(), "events[0]: \"payload\" must be an object"},
      {withEvent("payload", json::array()).dump(), "events[0]: \"payload\" must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const auto upload = EventUpload::parse(c.body);
    ASSERT_FALSE(upload.ok());
    // Only the start of the message is compared, so detail after "malformed JSON" may vary.
    EXPECT_EQ(upload.error()->localizedDescription().rfind(c.error, 0), 0u) << upload.error()->localizedDescription();
  }
}

}  // namespace
}  // namespace devserver
