/*
 * Checks how NetworkClient sorts a finished exchange, using app info requests to the local
 * backend. A 2xx reply is a success with its body, another status becomes a NetworkError with one
 * error line, and a transport error is handed on untouched and unlogged. Tests inject a status or
 * take the backend down first, then start the log capture, so that errorLines() covers just the
 * one request.
 */
#include <gtest/gtest.h>

#include "Kivo/Core/Backend/Internal/NetworkClient.h"
#include "Kivo/Core/Backend/Internal/NetworkError.h"
#include "Platform/Net/URLError.h"
#include "tests/Kivo/Core/Backend/BackendFixture.h"

namespace kivo {
namespace {

using devserver::Endpoint;
using testing::BackendFixture;
using testing::Outcome;

class NetworkClientTest : public BackendFixture {
 protected:
  platform::Result<NetworkReply> getAppInfo() {
    platform::URLRequest request(*platform::URL::fromString(apiBase() + "/sdk/init"));
    request.setValue(testing::kAppKey, "Kivo-App-Key");
    request.setValue("1.1.46-beta", "Sdk-Version");
    Outcome<NetworkReply> outcome;
    // The client is a temporary that is gone before runUntilIdle, so the completion must not
    // depend on the client outliving the call.
    NetworkClient(session()).send(request, outcome.callback());
    env_->runUntilIdle();
    EXPECT_EQ(outcome.calls, 1);
    return *outcome.result;
  }
};

TEST_F(NetworkClientTest, AnyTwoHundredIsASuccessWithItsBodyEvenAnEmptyOne) {
  struct Case {
    int injected;  // 0: the normal reply
    std::string body;
  };
  // The injected replies have no body, which must still count as a success with an empty string.
  for (const Case& c : {Case{0, testing::kAppInfoReply}, Case{201, ""}, Case{204, ""}}) {
    SCOPED_TRACE(c.injected);
    if (c.injected) failNext(Endpoint::init, c.injected);
    captureLog();
    const auto reply = getAppInfo();
    EXPECT_TRUE(errorLines().empty());
    ASSERT_TRUE(reply.ok()) << reply.error()->localizedDescription();
    EXPECT_EQ(reply->response->statusCode(), c.injected ? c.injected : 200);
    EXPECT_EQ(platform::stringOf(reply->body), c.body);
  }
}

TEST_F(NetworkClientTest, AnyOtherStatusFailsAsABadResponseAfterOneErrorLine) {
  // 304 is included because it is no error in HTTP, yet here whatever lies outside 2xx fails.
  for (const int status : {304, 400, 404, 500, 503}) {
    SCOPED_TRACE(status);
    failNext(Endpoint::init, status);
    captureLog();
    const auto reply = getAppInfo();
    const auto lines = errorLines();

    ASSERT_FALSE(reply.ok());
    const auto error = platform::errorAs<NetworkError>(reply.error());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), NetworkError::Kind::badResponse);
    EXPECT_EQ(error->statusCode(), status);
    EXPECT_EQ(error->message(), "Invalid response");
    EXPECT_EQ(error->localizedDescription(), "Bad response (" + std::to_string(status) + "): Invalid response");
    ASSERT_EQ(lines.size(), 1u);
    // Only the start is compared, because the response's description goes on after the status
    // code.
    EXPECT_TRUE(lines[0].starts_with("NetworkClient: Invalid response <HTTPURLResponse> { URL: " + apiBase() +
                                     "/sdk/init } { Status Code: " + std::to_string(status)))
        << lines[0];
  }
}

TEST_F(NetworkClientTest, ATransportFailurePassesThroughUnchangedAndUnlogged) {
  takeBackendDown();
  captureLog();
  const auto reply = getAppInfo();

  EXPECT_TRUE(errorLines().empty());
  ASSERT_FALSE(reply.ok());
  // Callers tell the two failures apart by type: a NetworkError means that a reply did arrive.
  EXPECT_FALSE(platform::errorAs<NetworkError>(reply.error()));
  EXPECT_EQ(reply.error()->domain(), platform::kNSURLErrorDomain);
  EXPECT_EQ(reply.error()->errorCode(), platform::kNSURLErrorCannotConnectToHost);
}

}  // namespace
}  // namespace kivo
