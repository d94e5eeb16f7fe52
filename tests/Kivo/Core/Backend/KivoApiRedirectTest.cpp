/*
 * Puts a second server, the front, between the client and the local backend and has it answer GET
 * and POST with a redirect to that backend. The test fetches the app info and uploads one event
 * through a real NetworkClient, then checks that both fail and that neither the backend nor the
 * cache saw anything. startRedirectingOrigin has to run before frontApi, which reads the front's
 * address and certificate file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Backend/Internal/NetworkClient.h"
#include "Kivo/Core/Backend/Internal/NetworkError.h"
#include "Platform/Net/URLSession.h"
#include "tests/Kivo/Core/Backend/KivoApiFixture.h"
#include "tests/Platform/Net/LoopbackServer.h"
#include "tools/devserver/SelfSignedCertificate.h"

namespace kivo {
namespace {

using devserver::Endpoint;
using testing::Outcome;

// A backend origin that answers every SDK request with a redirect to the local backend, which is
// another origin (another port, and over plain HTTP).
class KivoApiRedirectTest : public testing::KivoApiFixture {
 protected:
  void startRedirectingOrigin(bool https) {
    if (https) {
      auto identity = devserver::SelfSignedCertificate::loadOrCreate(root_.path() / "tls");
      ASSERT_TRUE(identity.ok()) << identity.error()->localizedDescription();
      front_.emplace(std::make_unique<httplib::SSLServer>(identity->certificateFile().c_str(),
                                                          identity->privateKeyFile().c_str()));
      caFile_ = identity->certificateFile().string();
    } else {
      front_.emplace();
    }
    // Captured by value below, because the handler is still called after this function has
    // returned.
    const std::string target = apiBase();
    auto redirect = [target](const httplib::Request& request, httplib::Response& response) {
      // Only the part after /api/v1 is kept, so /api/v1/sdk/init becomes target + /sdk/init. A
      // client that follows a 307 repeats the POST with its body, so a followed redirect would
      // really deliver the batch.
      response.set_redirect(target + request.path.substr(std::string("/api/v1").size()),
                            request.method == "POST" ? 307 : 302);
    };
    front_->routes().Get(".*", redirect).Post(".*", redirect);
    front_->start(https ? "https" : "http");
  }

  std::shared_ptr<KivoApi> frontApi() {
    platform::URLSessionConfiguration configuration;
    // The front's certificate is self-signed, so without this file the https round would fail in
    // the TLS handshake and never reach the redirect.
    if (!caFile_.empty()) configuration.additionalCAFile = caFile_;
    frontSession_ = platform::URLSession::make(configuration);
    return KivoApi::make(front_->urlText("/api/v1"), this->configuration(), nullptr,
                         std::make_shared<NetworkClient>(frontSession_));
  }

  // Also covers a test that an ASSERT ended early. front_ stays engaged after the loop, so stop()
  // can run here a second time.
  ~KivoApiRedirectTest() override {
    frontSession_.reset();
    if (front_) front_->stop();
  }

  std::optional<platform::testing::LoopbackServer> front_;
  std::string caFile_;
  std::shared_ptr<platform::URLSession> frontSession_;
};

// The redirect status itself must surface as the error. Had the redirect been followed, the result
// would be the backend's reply instead.
void expectRedirectRefused(const platform::ErrorPtr& error) {
  const auto networkError = platform::errorAs<NetworkError>(error);
  ASSERT_TRUE(networkError) << (error ? error->localizedDescription() : "no error");
  EXPECT_EQ(networkError->kind(), NetworkError::Kind::badResponse);
  EXPECT_TRUE(networkError->statusCode() == 302 || networkError->statusCode() == 307) << networkError->statusCode();
}

TEST_F(KivoApiRedirectTest, ARedirectToAnotherOriginFailsTheRequestAndTheAppKeyNeverLeaves) {
  for (const bool https : {true, false}) {
    SCOPED_TRACE(https ? "https backend to plain http elsewhere" : "loopback backend to another port");
    startRedirectingOrigin(https);
    auto api = frontApi();

    Outcome<KivoAppInfo> fetched;
    api->fetchRemoteAppInfo(1, 0, 1, fetched.callback());
    env_->runUntilIdle();
    ASSERT_EQ(fetched.calls, 1);
    ASSERT_FALSE(fetched.result->ok()) << "an app info from another origin is never accepted";

    const auto event = AdLogEvent::make(AdLogEventType::adClick, platform::Json::object(), "S").value();
    Outcome<void> sent;
    api->sendEvents({event}, sent.callback());
    env_->runUntilIdle();
    ASSERT_EQ(sent.calls, 1);
    expectRedirectRefused(sent.error());

    // These counters are the proof that the key stayed home: a followed redirect would have shown
    // up as a request at the backend.
    EXPECT_EQ(requestsTo(Endpoint::init), 0);
    EXPECT_EQ(requestsTo(Endpoint::events), 0);
    EXPECT_FALSE(cachedJson());
    frontSession_.reset();
    front_->stop();
  }
}

}  // namespace
}  // namespace kivo
