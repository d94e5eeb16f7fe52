/*
 * Drives a running development server over plain HTTP and checks its replies together with what
 * reaches its event store. A test calls start(), sends requests through the fixture's helpers, and
 * then reads the store or its row counts to see whether an upload was kept. Refused requests are
 * checked for their status and error text, and the refusal tests end by counting stored rows. The
 * fixture's files, options and store are shared state within a test, so edits to the app info file
 * and repeated starts act on the same data.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/HttpJson.h"

namespace devserver::testing {
namespace {

using nlohmann::json;

class DevServerTest : public DevServerFixture {
 protected:
  // Sends a plain init request to show that the server still works after hostile input. A null
  // response means the request itself failed, so it is tested before the status is read.
  bool answeredNormallyAfterwards() {
    const auto response = getInit();
    return response && response->status == 200;
  }
};

TEST_F(DevServerTest, BothEndpointsCheckTheAppKeyAndTheSdkVersionAndStoreNothingOnFailure) {
  start();
  struct Case {
    const char* name;
    httplib::Headers headers;
    int status;
    const char* error;
  };
  // The longer key is the right key plus one character, so a check that compared only the leading
  // characters would let it in. A key problem gives 401 and a missing SDK version gives 400; the
  // last case sends the right key, so only the version can be at fault.
  const Case cases[] = {
      {"no app key", {{"Sdk-Version", "1.1.46-beta"}}, 401, "missing or wrong Kivo-App-Key header"},
      {"wrong app key", sdkHeaders("app-key-for-test"), 401, "missing or wrong Kivo-App-Key header"},
      {"longer app key", sdkHeaders(std::string(kAppKey) + "s"), 401, "missing or wrong Kivo-App-Key header"},
      {"empty app key", sdkHeaders(""), 401, "missing or wrong Kivo-App-Key header"},
      {"no SDK version", {{"Kivo-App-Key", kAppKey}}, 400, "missing Sdk-Version header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto init = getInit(c.headers);
    ASSERT_TRUE(init);
    EXPECT_EQ(init->status, c.status);
    EXPECT_EQ(errorOf(init), c.error);
    // This upload is valid in itself, so the headers alone must cause the refusal, and with the
    // same status and message as for init.
    const auto events = postEvents(uploadBody(json::array({adEvent("e1", "ad_click")})), c.headers);
    ASSERT_TRUE(events);
    EXPECT_EQ(events->status, c.status);
    EXPECT_EQ(errorOf(events), c.error);
  }
  // Counted once after the loop: five refused uploads must have left no row behind.
  EXPECT_EQ(storedUploads(), 0);
}

TEST_F(DevServerTest, ServesTheAppInfoFileAsItIsAndRereadsItOnEveryRequest) {
  start();
  auto first = getInit();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->body, kAppInfo);
  EXPECT_EQ(first->get_header_value("Content-Type"), kJsonContentType);

  // Not even checked to be JSON: a developer may want to see the SDK handle a broken reply.
  writeFile(appInfoFile(), "{\"feeRate\": 0.25, \"adUnits\": [] ,\n");
  auto edited = getInit();
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->body, "{\"feeRate\": 0.25, \"adUnits\": [] ,\n");

  // An empty file is still a file and is served as an empty 200 reply; only the removed file
  // further down turns into a 500.
  writeFile(appInfoFile(), "");
  auto empty = getInit();
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->status, 200);
  EXPECT_EQ(empty->body, "");

  std::filesystem::remove(appInfoFile());
  auto missing = getInit();
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 500);
}

TEST_F(DevServerTest, StoresAnUploadWithEveryEventAndTheDeviceBlock) {
  start();
  // A crash report's metadata is a string holding JSON; it must stay a string.
  const json marker{{"eventId", "e3"},
                    {"eventType", "marker_checkpoint"},
                    {"createdAt", 1767225600300},
                    {"sessionId", "previous-session"},
                    {"payload",
                     {{"sessionId", "previous-session"},
                      {"checkpoint", "ad_load_crash"},
                      {"crashTimestamp", 1767225000.25},
                      {"detectionTimestamp", 1767225600.3},
                      {"metadata", R"({"phase":"loading","unitId":"banner-1","context":"foreground","adAge":1.5})"}}}};
  // The creation times end in 100, 200 and 300 and the ids differ, so events stored in the wrong
  // order or with swapped fields would show up below.
  const json events = json::array(
      {adEvent("e1", "ad_request", 1767225600100), adEvent("e2", "ad_response_error", 1767225600200), marker});
  const std::string body = uploadBody(events);

  const auto response = postEvents(body);
  ASSERT_TRUE(response);
  ASSERT_EQ(response->status, 200) << response->body;
  // The upload id is 1 because nothing has been stored in this test before.
  EXPECT_EQ(json::parse(response->body), (json{{"status", "ok"}, {"uploadId", 1}, {"eventCount", 3}}));

  const auto sent = json::parse(body);
  const auto uploads = store()->uploads().value();
  ASSERT_EQ(uploads.size(), 1u);
  // The receipt time ends in 500, unlike the createdAt of the three events, so a mix-up of the two
  // times cannot pass.
  EXPECT_EQ(uploads[0].receivedAt, 1767225600500);
  EXPECT_EQ(uploads[0].sdkVersion, "1.1.46-beta");
  // Both sides are compared as parsed JSON, so key order and spacing in the stored text do not
  // matter.
  EXPECT_EQ(json::parse(uploads[0].deviceJson.value()), sent["device"]);
  EXPECT_EQ(uploads[0].country, "KR");
  EXPECT_EQ(uploads[0].mediationPlatform, "admob");
  // The raw size is the byte length of the body as sent, not that of the parts stored from it.
  EXPECT_EQ(uploads[0].rawSize, static_cast<std::int64_t>(body.size()));

  const auto stored = store()->recentEvents(10).value();
  ASSERT_EQ(stored.size(), 3u);
  // recentEvents() gives the oldest event first, so stored[i] lines up with events[i]. The device
  // block, country and receipt time belong to the upload and must come back with every one of its
  // events.
  for (std::size_t i = 0; i < stored.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(stored[i].uploadId, 1);
    EXPECT_EQ(stored[i].eventId, events[i]["eventId"]);
    EXPECT_EQ(stored[i].eventType, events[i]["eventType"]);
    EXPECT_EQ(stored[i].createdAt, events[i]["createdAt"]);
    EXPECT_EQ(stored[i].sessionId, events[i]["sessionId"]);
    EXPECT_EQ(json::parse(stored[i].payloadJson), events[i]["payload"]);
    EXPECT_EQ(json::parse(stored[i].deviceJson.value()), sent["device"]);
    EXPECT_EQ(stored[i].country, "KR");
    EXPECT_EQ(stored[i].receivedAt, 1767225600500);
  }
  EXPECT_TRUE(json::parse(stored[2].payloadJson)["metadata"].is_string());
}

TEST_F(DevServerTest, RefusesBadUploadsWithAClearErrorAndStoresNothing) {
  start();
  std::string deep;
  // The brackets are never closed, so this body is broken both by its depth and by its missing
  // end. Its case therefore only asks for a message that starts with "malformed JSON".
  for (int i = 0; i < 100; ++i) deep += "[";
  struct Case {
    const char* name;
    std::string body;
    std::string contentType;
    int status;
    const char* errorStart;
  };
  // In the "second event broken" case the first event is valid. The message must name index 1, and
  // the event count of 0 after the loop shows that the valid event was not stored on its own: an
  // upload is taken whole or not at all.
  const Case cases[] = {
      {"not JSON", "{\"events\": [", "application/json", 400, "malformed JSON"},
      {"JSON but not an upload", "[1, 2]", "application/json", 400, "the upload must be a JSON object"},
      {"nested too deep", "{\"events\": [], \"x\": " + deep, "application/json", 400, "malformed JSON"},
      {"second event broken", uploadBody(json::array({adEvent("e1", "ad_click"), adEvent("e2", "adClick")})),
       "application/json", 400, "events[1]: \"eventType\" \"adClick\" is not a known event type"},
      {"not declared JSON", uploadBody(), "text/plain", 415, "Content-Type must be application/json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto response = postEvents(c.body, sdkHeaders(), c.contentType);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
    EXPECT_EQ(response->get_header_value("Content-Type"), kJsonContentType);
    // rfind() with position 0 can match only at the very start, so this is a starts-with test; the
    // server may add detail after the expected text.
    EXPECT_EQ(errorOf(response).rfind(c.errorStart, 0), 0u) << errorOf(response);
  }
  EXPECT_EQ(storedUploads(), 0);
  EXPECT_EQ(storedEvents(), 0);
}

TEST_F(DevServerTest, ReadsBodiesOfUpToOneMebibyteHoweverTheyAreSent) {
  start();
  std::string atLimit = uploadBody(json::array({adEvent("e1", "ad_click")}));
  // Spaces after a JSON value are allowed, so padding brings the body to exactly 1048576 bytes
  // without changing its meaning. The unpadded upload must be shorter than the limit, or the
  // unsigned subtraction would wrap around.
  atLimit.append(DevServer::kMaxBodyBytes - atLimit.size(), ' ');
  const std::string overLimit = atLimit + " ";
  // Posting through a content provider without a length makes the client use chunked transfer, so
  // the server cannot learn the size up front. The body is captured by reference, which is fine
  // because Post() returns only after the provider is finished.
  auto chunked = [&](const std::string& body) {
    return client().Post(
        kEventsPath, sdkHeaders(),
        [&body](std::size_t offset, httplib::DataSink& sink) {
          // Sends at most 64 KiB per call: the body at the limit goes out in 16 pieces, the one
          // over it needs a 17th piece of a single byte. done() must follow in the same call as
          // the last piece, as it is what ends the chunked body.
          const std::size_t size = std::min<std::size_t>(64 * 1024, body.size() - offset);
          if (size > 0) sink.write(body.data() + offset, size);
          if (offset + size == body.size()) sink.done();
          return true;
        },
        "application/json");
  };
  // Uses a client of its own, because set_compress() stays in force for all later requests of that
  // client.
  auto compressed = [&](const std::string& body) {
    httplib::Client compressing(server().baseUrl());
    compressing.set_compress(true);
    return compressing.Post(kEventsPath, sdkHeaders(), body, "application/json");
  };

  const auto declared = postEvents(atLimit);
  ASSERT_TRUE(declared);
  EXPECT_EQ(declared->status, 200);
  const auto declaredOver = postEvents(overLimit);
  ASSERT_TRUE(declaredOver);
  EXPECT_EQ(declaredOver->status, 413);
  EXPECT_EQ(errorOf(declaredOver), "body larger than 1048576 bytes");

  // The library checks only a declared length: chunked and compressed bodies are counted as read.
  const auto chunkedAtLimit = chunked(atLimit);
  ASSERT_TRUE(chunkedAtLimit);
  EXPECT_EQ(chunkedAtLimit->status, 200);
  const auto compressedAtLimit = compressed(atLimit);
  ASSERT_TRUE(compressedAtLimit);
  EXPECT_EQ(compressedAtLimit->status, 200);
  const auto compressedOver = compressed(overLimit);  // a few kilobytes on the wire
  ASSERT_TRUE(compressedOver);
  EXPECT_EQ(compressedOver->status, 413);
  // Reading stops at the limit, so the client may see its connection reset before the 413.
  const auto chunkedOver = chunked(overLimit);
  if (chunkedOver) {
    EXPECT_EQ(chunkedOver->status, 413);
  }

  // The three bodies at the limit (declared, chunked and compressed) were stored, and none of the
  // three that were one byte over.
  EXPECT_EQ(storedUploads(), 3);
  EXPECT_TRUE(answeredNormallyAfterwards());
}

TEST_F(DevServerTest, AnswersUnknownPathsWith404AndWrongMethodsWith405) {
  start();
  const auto unknown = client().Get("/api/v1/sdk/nope", sdkHeaders());
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  EXPECT_EQ(errorOf(unknown), "no such path");

  struct Case {
    const char* name;
    httplib::Result result;
    const char* allowed;
  };
  // The requests are sent while this table is being built, from top to bottom; the loop only looks
  // at the results. All carry valid headers, so the method is the only reason left to refuse them.
  Case cases[] = {
      {"GET events", client().Get(kEventsPath, sdkHeaders()), "POST"},
      {"PUT events", client().Put(kEventsPath, sdkHeaders(), uploadBody(), "application/json"), "POST"},
      {"POST init", client().Post(kInitPath, sdkHeaders(), "{}", "application/json"), "GET"},
      {"DELETE init", client().Delete(kInitPath, sdkHeaders()), "GET"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.result);
    EXPECT_EQ(c.result->status, 405);
    // A 405 reply has to name the methods the path does support in its Allow header.
    EXPECT_EQ(c.result->get_header_value("Allow"), c.allowed);
    EXPECT_EQ(errorOf(c.result), "method not allowed");
  }
  // The PUT case carried a complete upload, so this also shows that its body was not taken in.
  EXPECT_EQ(storedUploads(), 0);
}

TEST_F(DevServerTest, StartFailsWithAReasonAndStopsCleanly) {
  DevServer& first = start();
  EXPECT_GT(first.port(), 0);
  EXPECT_EQ(first.baseUrl(), "http://127.0.0.1:" + std::to_string(first.port()));
  EXPECT_EQ(first.apiBaseUrl(), first.baseUrl() + "/api/v1");

  auto samePort = options();
  // The second server gets its own database file, so the port is the only thing the two servers
  // compete for.
  samePort.port = first.port();
  samePort.databaseFile = directory_ / "other.db";
  DevServer second(samePort);
  const auto taken = second.start();
  ASSERT_FALSE(taken.ok());
  EXPECT_EQ(taken.error()->localizedDescription(), "cannot listen on 127.0.0.1:" + std::to_string(first.port()));

  // A missing app info file stops the server from starting at all, whereas a file that disappears
  // while it runs only makes init answer 500.
  auto noAppInfo = options();
  noAppInfo.appInfoFile = directory_ / "missing.json";
  DevServer third(noAppInfo);
  EXPECT_FALSE(third.start().ok());

  first.stop();
  EXPECT_FALSE(first.isRunning());
  // samePort still holds the port number as a plain copy, so it can be used after the first server
  // has stopped.
  httplib::Client late("127.0.0.1", samePort.port);
  EXPECT_FALSE(late.Get(kInitPath, sdkHeaders()));
  // Started again, it keeps the stored uploads.
  start();
  // This is the only upload sent in the test. It goes in between two starts, so a count of 1 after
  // the second one shows that starting again neither empties the database nor adds to it.
  ASSERT_TRUE(postEvents(uploadBody()));
  start();
  EXPECT_EQ(storedUploads(), 1);
}

}  // namespace
}  // namespace devserver::testing
