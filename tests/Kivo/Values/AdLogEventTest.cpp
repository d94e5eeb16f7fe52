/*
 * Checks the life of one log event: creation with a generated id, a timestamp and a session,
 * storage in the backlog, reading back, and the element sent on upload. Creation turns the payload
 * into JSON text once and refuses anything that cannot be written. The backlog form keeps that
 * text and the type's raw value, while the upload form carries the payload as an object and the
 * type's wire name. Reading is strict about the five stored keys but lenient about what the
 * payload text holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonCoding.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/UnorderedJson.h"

namespace kivo {
namespace {

using platform::Json;
using T = AdLogEventType;

// One event type with its two spellings: rawValue goes into stored records, wireName into uploads.
struct TypeRow {
  T type;
  const char* rawValue;
  const char* wireName;
};

// The rows must stand in the order in which allCases lists the types, because the test below
// compares the two by index. A new type without a row here fails on the size check.
const std::vector<TypeRow> kTypes = {
    {T::adClick, "adClick", "ad_click"},
    {T::adImpression, "adImpression", "ad_impression"},
    {T::adRequest, "adRequest", "ad_request"},
    {T::adResponse, "adResponse", "ad_response"},
    {T::adResponseError, "adResponseError", "ad_response_error"},
    {T::markerCheckpoint, "markerCheckpoint", "marker_checkpoint"},
};

TEST(AdLogEventTypeTest, RawValuesForRecordsAndWireNamesForUploads) {
  auto all = platform::allCases<T>();
  ASSERT_EQ(all.size(), kTypes.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i], kTypes[i].type);
    EXPECT_EQ(platform::rawValue(kTypes[i].type), kTypes[i].rawValue);
    EXPECT_EQ(platform::fromRawValue<T>(kTypes[i].rawValue), kTypes[i].type);
    EXPECT_EQ(wireName(kTypes[i].type), kTypes[i].wireName);
    // Every wire name holds an underscore and no raw value does, so mixing up the two spellings
    // shows as a failed lookup.
    EXPECT_EQ(platform::fromRawValue<T>(kTypes[i].wireName), std::nullopt) << "a wire name is no raw value";
  }
}

class AdLogEventTest : public ::testing::Test {
 protected:
  // The clock is fixed at a time with a fraction below the millisecond. 1767225600.0129 seconds is
  // 1767225600012.9 milliseconds, so cutting off gives ...012 where rounding would give ...013.
  platform::TaskEnvironment env_{1767225600.0129};
};

TEST_F(AdLogEventTest, MakeStampsALowerCaseUuidTheTruncatedMillisecondsAndTheGivenSession) {
  const Json payload = {{"adFormat", "banner"}, {"latency", 12.5}};
  const AdLogEvent event = AdLogEvent::make(T::adResponse, payload, "SESSION").value();
  // The pattern accepts a version 4 UUID only: the third group starts with 4 and the fourth with
  // 8, 9, a or b. Upper-case hex digits do not match.
  EXPECT_TRUE(std::regex_match(event.eventId,
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << event.eventId;
  // Equal input at the same fixed time still has to give a new id.
  EXPECT_NE(AdLogEvent::make(T::adResponse, payload, "SESSION").value().eventId, event.eventId);
  EXPECT_EQ(event.eventType, T::adResponse);
  EXPECT_EQ(event.createdAt, 1767225600012);
  EXPECT_EQ(event.sessionId, "SESSION");
  EXPECT_EQ(event.payload, payload);
  // Key order in the payload text is left open, so the comparison ignores it. Whether the text is
  // compact is checked separately.
  EXPECT_EQ(testing::unorderedText(event.payloadJsonString), testing::unordered(payload));
  EXPECT_TRUE(testing::isCompact(event.payloadJsonString)) << event.payloadJsonString;
}

TEST_F(AdLogEventTest, ARecordThatCannotBeWrittenIsRefusedWithTheEncodingError) {
  struct Case {
    const char* name;
    Json payload;
    std::string sessionId;
  };
  // JSON has no form for NaN, and the bytes ff and fe never occur in valid UTF-8. The third case
  // has a good payload, which shows that the session id is checked at creation too and not first
  // when the event is stored.
  for (const Case& c : {Case{"NaN latency", Json{{"latency", std::nan("")}}, "S"},
                        Case{"ill-formed UTF-8 in the payload", Json{{"adUnitId", std::string("\xff\xfe")}}, "S"},
                        Case{"ill-formed UTF-8 in the session", Json::object(), "\xff"}}) {
    const platform::Result<AdLogEvent> event = AdLogEvent::make(T::adClick, c.payload, c.sessionId);
    ASSERT_FALSE(event) << c.name;
    EXPECT_TRUE(platform::errorAs<platform::EncodingError>(event.error())) << c.name;
  }
}

TEST_F(AdLogEventTest, BacklogElementHoldsFiveKeysWithTheRawValueAndThePayloadText) {
  const AdLogEvent event = AdLogEvent::make(T::adResponseError, Json{{"code", 3}}, "S").value();
  const Json element = event.toJson();
  EXPECT_EQ(element.size(), 5u);
  EXPECT_EQ(element["eventId"], event.eventId);
  EXPECT_EQ(element["eventType"], "adResponseError");
  // The kind of number is checked apart from its value, since reading an element back refuses a
  // fractional createdAt.
  EXPECT_TRUE(element["createdAt"].is_number_integer());
  EXPECT_EQ(element["createdAt"], event.createdAt);
  EXPECT_EQ(element["sessionId"], "S");
  // The payload sits in the element as a string of JSON, not as a nested object.
  EXPECT_EQ(element["payloadJsonString"], R"({"code":3})");

  auto readBack = platform::decodeJson<AdLogEvent>(element);
  ASSERT_TRUE(readBack) << readBack.error()->localizedDescription();
  EXPECT_EQ(*readBack, event);
}

TEST_F(AdLogEventTest, TheBacklogTextIsTheBacklogElement) {
  for (const Json& payload : {Json::object(), Json{{"message", "No \"fill\"\n\t\\ 광고 ❌"}, {"code", -1}}}) {
    const AdLogEvent event = AdLogEvent::make(T::markerCheckpoint, payload, "세션\x01").value();
    // The text starts with an array bracket to show that the call appends to what is already
    // there. The comparisons below skip that one character.
    std::string text = "[";
    ASSERT_TRUE(event.appendBacklogText(text));
    EXPECT_EQ(testing::unorderedText(text.substr(1)), testing::unordered(event.toJson()));
    EXPECT_TRUE(testing::isCompact(text.substr(1))) << text;
  }
  AdLogEvent unwritable = AdLogEvent::make(T::adClick, Json::object(), "S").value();
  // The session id is spoiled after creation because make would have refused it.
  unwritable.sessionId = "\xff";
  std::string text = "[";
  EXPECT_FALSE(unwritable.appendBacklogText(text));
  // A failed append has to leave the text as it was, otherwise half an element would spoil the
  // array being built.
  EXPECT_EQ(text, "[");
}

// Builds a stored element with all five keys. createdAt comes in as Json so that callers can also
// pass a fraction, a string or null.
Json storedElement(const char* eventType, Json createdAt, const char* payloadText) {
  return Json{{"eventId", "e-1"},
              {"eventType", eventType},
              {"createdAt", std::move(createdAt)},
              {"sessionId", "S"},
              {"payloadJsonString", payloadText}};
}

TEST_F(AdLogEventTest, ReadingRebuildsThePayloadAndToleratesPayloadTextThatIsNoObject) {
  struct Case {
    const char* payloadText;
    Json payload;
  };
  // Payload text that is no JSON object still reads, with an empty object as the payload. The
  // stored text itself is kept unchanged, so "[]" stays "[]" in payloadJsonString.
  for (const Case& c :
       {Case{R"({"adUnitId":"u","latency":3})", Json{{"adUnitId", "u"}, {"latency", 3}}}, Case{"[]", Json::object()},
        Case{"not json", Json::object()}, Case{"", Json::object()}, Case{"\"text\"", Json::object()}}) {
    auto event = platform::decodeJson<AdLogEvent>(storedElement("adClick", 5, c.payloadText));
    ASSERT_TRUE(event) << c.payloadText;
    EXPECT_EQ(event->payload, c.payload) << c.payloadText;
    EXPECT_EQ(event->payloadJsonString, c.payloadText);
  }
}

TEST_F(AdLogEventTest, AnElementWithAnUnknownTypeOrAMissingOrMistypedKeyDoesNotRead) {
  // A wire name such as ad_click is as unknown here as a made-up one. The remaining elements have
  // a good type but a createdAt that is a fraction, a string or null.
  std::vector<Json> bad = {storedElement("ad_click", 5, "{}"), storedElement("bogus", 5, "{}"),
                           storedElement("adClick", 1.5, "{}"), storedElement("adClick", "5", "{}"),
                           storedElement("adClick", nullptr, "{}")};
  // Each element starts out valid and loses one key, so that key alone explains the failure.
  for (const char* key : {"eventId", "eventType", "createdAt", "sessionId", "payloadJsonString"}) {
    Json element = storedElement("adClick", 5, "{}");
    element.erase(key);
    bad.push_back(element);
  }
  Json numericSession = storedElement("adClick", 5, "{}");
  numericSession["sessionId"] = 7;
  bad.push_back(numericSession);
  for (const Json& element : bad) {
    EXPECT_FALSE(platform::decodeJson<AdLogEvent>(element)) << element.dump();
  }
}

TEST_F(AdLogEventTest, UploadElementCarriesTheWireNameAndThePayloadAsAnObject) {
  for (const TypeRow& row : kTypes) {
    // Starting from a stored element fixes the id and the time, which make would generate. The
    // upload then has to swap the raw value for the wire name and payloadJsonString for a payload
    // object.
    auto event = platform::decodeJson<AdLogEvent>(storedElement(row.rawValue, 42, R"({"adFormat":"native"})"));
    ASSERT_TRUE(event);
    const Json upload = event->uploadElement();
    EXPECT_EQ(testing::unordered(upload), testing::unordered(Json{{"eventId", "e-1"},
                                                                  {"eventType", row.wireName},
                                                                  {"createdAt", 42},
                                                                  {"sessionId", "S"},
                                                                  {"payload", Json{{"adFormat", "native"}}}}))
        << row.rawValue;
  }
}

}  // namespace
}  // namespace kivo
