/*
 * Exercises sendEvents from the call to what the local backend stores. The fixture fixes the
 * device's identity and locale, a recording client keeps each request, and the event store shows
 * what arrived. Most tests queue an upload and then drain the task environment, so the completion
 * has run before anything is checked. The last test drops that environment and uses real threads
 * instead. Failures are followed through both layers, by the error passed on and by the lines each
 * layer logs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Backend/Internal/NetworkError.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/Device.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Net/URLError.h"
#include "tests/Kivo/Core/Backend/KivoApiFixture.h"
#include "tests/Support/LocalBackend.h"
#include "tools/devserver/EventStore.h"

namespace kivo {
namespace {

using devserver::Endpoint;
using testing::Outcome;

// Written in lower case on purpose: the envelope must carry both identifiers in upper case, as
// expectedBody() shows.
constexpr const char* kVendorId = "6f9619ff-8b86-d011-b42d-00c04fc964ff";
constexpr const char* kAdvertisingId = "a1b2c3d4-e5f6-4789-8abc-def012345678";

// Two events from different sessions, the second a marker left by an earlier one. Identifiers and
// times are fixed so that the envelope can be compared as a whole. The half second in the marker's
// timestamp shows that fractions survive encoding.
std::vector<AdLogEvent> batch() {
  const platform::Json error = {{"adFormat", "banner"}, {"adUnitId", "banner-1"}, {"code", 3}, {"message", "No fill"}};
  const platform::Json marker = {{"checkpoint", "config_fetch"}, {"timestamp", 1767225000.5}};
  return {
      AdLogEvent{"3f2a8e0c-1d4b-4c5e-9f6a-7b8c9d0e1f2a", AdLogEventType::adResponseError, 1767225600123,
                 "01JGXKZ5R8M3N4P5Q6S7T8V9W0", error, error.dump()},
      AdLogEvent{"0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f", AdLogEventType::markerCheckpoint, 1767225600456,
                 "01JGXJ000PREVIOUSSESSION00", marker, marker.dump()},
  };
}

// What the backend must receive for batch() from a device with a vendor identifier in Korea.
nlohmann::json expectedBody() {
  // Compared as parsed JSON, so key order and spacing don't matter. Each payload must arrive as a
  // nested object, not as a string of JSON text.
  return nlohmann::json::parse(R"({
    "sdkVersion": "1.1.46-beta",
    "events": [
      {"eventId": "3f2a8e0c-1d4b-4c5e-9f6a-7b8c9d0e1f2a", "eventType": "ad_response_error",
       "createdAt": 1767225600123, "sessionId": "01JGXKZ5R8M3N4P5Q6S7T8V9W0",
       "payload": {"adFormat": "banner", "adUnitId": "banner-1", "code": 3, "message": "No fill"}},
      {"eventId": "0b1c2d3e-4f50-4617-8829-3a4b5c6d7e8f", "eventType": "marker_checkpoint",
       "createdAt": 1767225600456, "sessionId": "01JGXJ000PREVIOUSSESSION00",
       "payload": {"checkpoint": "config_fetch", "timestamp": 1767225000.5}}
    ],
    "device": {"deviceId": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "idfa": "A1B2C3D4-E5F6-4789-8ABC-DEF012345678",
               "idfv": "6F9619FF-8B86-D011-B42D-00C04FC964FF", "os": "iOS", "osVersion": "16.4"},
    "country": "KR",
    "mediationPlatform": "admob"
  })");
}

class KivoApiUploadTest : public testing::KivoApiFixture {
 protected:
  // The envelope is built from this shared device state, so it must be set before a test sends.
  // The status has to be authorized for the real advertising identifier to appear, and the ko_KR
  // locale is where country KR comes from.
  KivoApiUploadTest() {
    const auto device = platform::Device::current();
    device->setIdentifierForVendor(platform::Uuid::fromString(kVendorId));
    device->setAdvertisingIdentifier(*platform::Uuid::fromString(kAdvertisingId));
    device->setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::authorized);
    device->setSystemVersion("16.4");
    device->setLocale(platform::Locale("ko_KR.UTF-8"));
  }

  // Sends and then drains the queue, so the returned outcome is already final. A test that must
  // act between queuing and running calls sendEvents itself.
  Outcome<void> send(std::vector<AdLogEvent> events) {
    Outcome<void> sent;
    api_->sendEvents(std::move(events), sent.callback());
    env_->runUntilIdle();
    return sent;
  }

  // Opens the backend's event storage under the test's root, so the checks read what the server
  // kept and not what the client claims to have sent.
  std::shared_ptr<devserver::EventStore> store() const {
    auto store = testing::openLocalBackendEvents(root_.path());
    EXPECT_TRUE(store.ok());
    return store.value();
  }
};

TEST_F(KivoApiUploadTest, TheBatchIsPostedOnceInItsEnvelopeAndStoredInOrder) {
  captureLog();
  const auto sent = send(batch());

  EXPECT_TRUE(errorLines().empty());
  ASSERT_EQ(sent.calls, 1);
  EXPECT_TRUE(sent.result->ok()) << sent.error()->localizedDescription();
  const auto requests = client_->requests();
  // One request for two events: the batch travels whole and is not split or repeated.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url.absoluteString(), apiBase() + "/analytics/events");
  EXPECT_EQ(requests[0].httpMethod, "POST");
  EXPECT_EQ(requests[0].value("Content-Type"), "application/json");
  ASSERT_TRUE(requests[0].httpBody);
  EXPECT_EQ(nlohmann::json::parse(platform::stringOf(*requests[0].httpBody)), expectedBody());

  const auto uploads = store()->uploads().value();
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].country, "KR");
  EXPECT_EQ(uploads[0].mediationPlatform, "admob");
  const auto events = store()->recentEvents(10).value();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].eventType, "ad_response_error");
  EXPECT_EQ(events[1].eventType, "marker_checkpoint");
  // The event keeps the session it was recorded in, although it is uploaded together with an event
  // from another session.
  EXPECT_EQ(events[1].sessionId, "01JGXJ000PREVIOUSSESSION00");
}

// Each change shows up differently. Without a region the country key is absent, not null. Without
// a vendor identifier deviceId is an empty string while idfv is null. With tracking denied idfa is
// all zeros, even though the device still holds an advertising identifier.
TEST_F(KivoApiUploadTest, WithoutARegionOrAVendorIdentifierTheEnvelopeSaysSo) {
  const auto device = platform::Device::current();
  device->setLocale(platform::Locale("C.UTF-8"));
  device->setIdentifierForVendor(std::nullopt);
  device->setTrackingAuthorizationStatus(platform::TrackingAuthorizationStatus::denied);

  // Calls the payload builder directly, so no request is involved. An empty batch still yields an
  // events array.
  const auto body = nlohmann::json::parse(KivoApi::eventsPayload({}, "admob").dump());
  EXPECT_EQ(body, nlohmann::json::parse(R"({
    "sdkVersion": "1.1.46-beta", "events": [], "mediationPlatform": "admob",
    "device": {"deviceId": "", "idfa": "00000000-0000-0000-0000-000000000000", "idfv": null,
               "os": "iOS", "osVersion": "16.4"}})"));
}

TEST_F(KivoApiUploadTest, AnyTwoHundredIsAcceptedAndAnyOtherReplyFailsAfterTwoErrorLines) {
  // 201 stands for a success other than 200, which must complete without an error line.
  failNext(Endpoint::events, 201);
  captureLog();
  const auto created = send(batch());
  EXPECT_TRUE(errorLines().empty());
  ASSERT_EQ(created.calls, 1);
  EXPECT_TRUE(created.result->ok());

  failNext(Endpoint::events, 400);
  captureLog();
  const auto refused = send(batch());
  const auto lines = errorLines();
  ASSERT_EQ(refused.calls, 1);
  const auto error = platform::errorAs<NetworkError>(refused.error());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), NetworkError::Kind::badResponse);
  EXPECT_EQ(error->statusCode(), 400);
  // Each layer logs once, in this order: NetworkClient describes the response it rejected, then
  // the upload reports its own failure.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].starts_with("NetworkClient: Invalid response ")) << lines[0];
  EXPECT_EQ(lines[1], "Failed to send request: Bad response (400): Invalid response");
  // One request per send, so the refused upload was not retried.
  EXPECT_EQ(requestsTo(Endpoint::events), 2);
}

// NetworkClient logs nothing when the transport fails, so only the upload's own line remains. The
// error keeps its URL error domain and is not wrapped.
TEST_F(KivoApiUploadTest, ATransportFailureIsLoggedOnceAndPassedOn) {
  takeBackendDown();
  captureLog();
  const auto sent = send(batch());
  const auto lines = errorLines();

  ASSERT_EQ(sent.calls, 1);
  EXPECT_EQ(sent.error()->domain(), platform::kNSURLErrorDomain);
  EXPECT_EQ(lines, std::vector<std::string>{"Failed to send request: " + sent.error()->localizedDescription()});
}

TEST_F(KivoApiUploadTest, AnUploadThatCannotBeMadeFailsWithoutARequest) {
  // spoil runs before the send and may change the events or replace api_. releaseClient drops api_
  // after the send is queued, which spoil could not do.
  struct Case {
    const char* name;
    std::function<void(std::vector<AdLogEvent>&)> spoil;
    std::function<void(const platform::ErrorPtr&)> check;
    bool releaseClient = false;
  };
  auto kivoError = [](const char* message) {
    return [message](const platform::ErrorPtr& error) {
      const auto kivo = platform::errorAs<KivoError>(error);
      ASSERT_TRUE(kivo);
      EXPECT_EQ(kivo->code(), KivoError::Code::initializationFailed);
      EXPECT_EQ(kivo->message(), message);
    };
  };
  for (const Case& c : {
           // The queued work must not keep the client alive, yet the completion still has to be
           // called, once, with this error.
           Case{"client released before the upload ran", [](auto&) {}, kivoError("API instance deallocated"), true},
           Case{"base URL that does not parse",
                [this](auto&) { api_ = KivoApi::make("not a url", configuration(), nullptr, client_); },
                kivoError("Invalid API URL for /analytics/events")},
           Case{
               "payload text that is not UTF-8",
               [](auto& events) { events[0].payload["message"] = std::string("\xff\xfe"); },
               [](const platform::ErrorPtr& error) { EXPECT_TRUE(platform::errorAs<platform::EncodingError>(error)); }},
       }) {
    SCOPED_TRACE(c.name);
    auto events = batch();
    c.spoil(events);
    Outcome<void> sent;
    api_->sendEvents(events, sent.callback());
    // Has to sit between sendEvents and runUntilIdle: the upload is queued by now but has not run.
    if (c.releaseClient) api_.reset();
    EXPECT_FALSE(sent.done());  // never on the caller's thread
    captureLog();
    env_->runUntilIdle();

    // None of these failures is logged; the completion's error is the only report.
    EXPECT_TRUE(errorLines().empty());
    ASSERT_EQ(sent.calls, 1);
    ASSERT_FALSE(sent.result->ok());
    c.check(sent.error());
    // Two of the cases replace or release api_, so the next one needs a working client again.
    api_ = KivoApi::make(apiBase(), configuration(), nullptr, client_);
  }
  // Counted over all three cases: each failed before the recording client was asked to send.
  EXPECT_EQ(requestsSent(), 0u);
}

TEST_F(KivoApiUploadTest, CompletionsRunOnABackgroundThreadAndNeverOnTheCallers) {
  env_.reset();  // real threads and real time from here on
  // The promises are shared with the callbacks, so a completion that arrives after a failed wait
  // still has something to write to. A second call of the same completion would make set_value
  // throw.
  auto fetched = std::make_shared<std::promise<std::thread::id>>();
  auto sent = std::make_shared<std::promise<std::thread::id>>();
  api_->fetchAppInfo([fetched](platform::Result<KivoAppInfo> result) {
    EXPECT_TRUE(result.ok());
    fetched->set_value(std::this_thread::get_id());
  });
  api_->sendEvents(batch(), [sent](platform::Result<void> result) {
    EXPECT_TRUE(result.ok());
    sent->set_value(std::this_thread::get_id());
  });

  for (auto* promise : {fetched.get(), sent.get()}) {
    auto done = promise->get_future();
    // The limit turns a lost completion into a failure instead of a hang.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_NE(done.get(), std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace kivo
