/*
 * Runs the development server over TLS and checks from the client's side that the certificate it
 * reports is the one a client needs to verify it. Both tests start the server through
 * startHttps(), which adds a certificate directory to the fixture's options, and then send an init
 * request through getInitTrusting(). The second test starts the server twice on one directory,
 * with a stop in between.
 */
#include <gtest/gtest.h>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/DevServer.h"

namespace devserver::testing {
namespace {

class DevServerHttpsTest : public DevServerFixture {
 protected:
  DevServer& startHttps() {
    auto options = this->options();
    options.tlsDirectory = tlsDirectory();
    return start(options);
  }
  // Builds a new client for each call, so trust given for one request cannot carry over to the
  // next. Without a caFile the client keeps its default trust, which does not include a
  // self-signed certificate.
  httplib::Result getInitTrusting(const std::optional<std::filesystem::path>& caFile) {
    httplib::Client client(server().baseUrl());
    if (caFile) client.set_ca_cert_path(caFile->c_str());
    client.enable_server_certificate_verification(true);
    return client.Get(kInitPath, sdkHeaders());
  }
};

TEST_F(DevServerHttpsTest, ServesHttpsThatAClientTrustingItsCertificateVerifies) {
  DevServer& server = startHttps();
  EXPECT_EQ(server.baseUrl(), "https://127.0.0.1:" + std::to_string(server.port()));
  ASSERT_TRUE(server.certificateFile());
  EXPECT_TRUE(server.certificateCreated());

  const auto trusted = getInitTrusting(server.certificateFile());
  ASSERT_TRUE(trusted) << httplib::to_string(trusted.error());
  EXPECT_EQ(trusted->status, 200);
  EXPECT_EQ(trusted->body, kAppInfo);

  // Trusting anything else, the same client refuses the server.
  const auto untrusted = getInitTrusting(std::nullopt);
  EXPECT_EQ(untrusted.error(), httplib::Error::SSLServerVerification);
}

TEST_F(DevServerHttpsTest, ReusesItsCertificateOnTheNextStart) {
  const auto certificateFile = startHttps().certificateFile().value();
  const std::string firstCertificate = readFile(certificateFile);
  server().stop();

  DevServer& again = startHttps();
  EXPECT_FALSE(again.certificateCreated());
  EXPECT_EQ(again.certificateFile(), certificateFile);
  // An equal path would not prove reuse, since a new certificate could be written under the same
  // name; the bytes must match too.
  EXPECT_EQ(readFile(certificateFile), firstCertificate);
  const auto trusted = getInitTrusting(certificateFile);
  ASSERT_TRUE(trusted) << httplib::to_string(trusted.error());
  EXPECT_EQ(trusted->status, 200);
}

}  // namespace
}  // namespace devserver::testing
