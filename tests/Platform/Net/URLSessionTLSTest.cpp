/*
 * Puts HTTPS servers with certificates made on the spot in front of URLSession and checks which of
 * them it accepts. A certificate and its key stay in memory for the server, while the client
 * learns of a certificate through a PEM file named in additionalCAFile. That file has to be
 * written before the request is sent. The fixture gives each test a fresh temporary directory for
 * it and deletes the directory afterwards. A refused handshake shows up as an error code in the
 * Result, an accepted one as an ordinary response.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSession.h"
#include "tests/Platform/Net/LoopbackServer.h"

namespace platform {
namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// A self-signed certificate for the names in `subjectAltName` (OpenSSL's config syntax).
struct SelfSignedCertificate {
  // Fills in the whole certificate before X509_sign runs at the end, because the signature covers
  // the names, dates, key and extensions. A field changed after signing would no longer match it.
  explicit SelfSignedCertificate(const std::string& subjectAltName)
      : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free), cert(X509_new(), X509_free) {
    // The version field counts from zero, so 2 means X.509 v3, the version that allows the
    // extensions added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago, so a small clock difference cannot make it "not yet valid", and
    // until 24 * 3600 = 86400 seconds from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Kivo dev backend"), -1,
                               -1, 0);
    // Issuer and subject are the same name, and the key signs itself, so the chain ends at this
    // one certificate.
    X509_set_issuer_name(cert.get(), name);
    X509_set_pubkey(cert.get(), key.get());
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    // The client matches the host against the alternative name, and CA:TRUE lets the certificate
    // act as its own trust anchor. Both values must be std::string, or the two pairs would differ
    // in type and the list would not compile.
    for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName},
                                     std::pair{NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
      // X509_add_ext stores a copy, so the extension made here still has to be freed. -1 appends
      // it.
      X509_add_ext(cert.get(), extension, -1);
      X509_EXTENSION_free(extension);
    }
    X509_sign(cert.get(), key.get(), EVP_sha256());
  }

  // Writes the certificate without its key. ASSERT_NE needs a void function and leaves just this
  // one, so a caller carries on after a failure.
  void writePEM(const std::filesystem::path& path) const {
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    PEM_write_X509(file, cert.get());
    std::fclose(file);
  }

  // Owns what SSLServer is given as raw pointers. The tests declare the certificate before the
  // server, so it is destroyed after it.
  KeyPtr key;
  CertPtr cert;
};

class URLSessionTLSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kivo-net-XXXXXX").string();
    // mkdtemp overwrites the six X's in the buffer, so the pattern must be a writable string and
    // holds the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::filesystem::path directory_;
};

TEST_F(URLSessionTLSTest, PeerAndHostAreVerifiedAgainstTheAddedCA) {
  struct Case {
    std::string name;
    std::string subjectAltName;
    bool trustCertificate;
    bool caFileExists;
    // Empty when the request has to succeed.
    std::optional<long> error;
  };
  const Case cases[] = {
      {"trusted, matching host", "IP:127.0.0.1", true, true, std::nullopt},
      {"not trusted", "IP:127.0.0.1", false, true, kNSURLErrorServerCertificateUntrusted},
      {"trusted, other host", "DNS:backend.example.test", true, true, kNSURLErrorServerCertificateUntrusted},
      {"CA file missing", "IP:127.0.0.1", true, false, kNSURLErrorSecureConnectionFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SelfSignedCertificate certificate(c.subjectAltName);
    testing::LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.cert.get(), certificate.key.get()));
    server.routes().Get("/api/v1/sdk/init", [](const httplib::Request&, httplib::Response& response) {
      response.set_content("{}", "application/json");
    });
    server.start("https");

    URLSessionConfiguration configuration;
    // Named after the case, so the "CA file missing" case cannot pick up a file that an earlier
    // round wrote.
    const auto caFile = directory_ / (c.name + ".pem");
    if (c.caFileExists) {
      SelfSignedCertificate other("IP:127.0.0.1");  // trusting some other certificate does not help
      (c.trustCertificate ? certificate : other).writePEM(caFile);
    }
    // Set even when no file was written: a CA file that cannot be read must fail the connection,
    // not fall back to other trust.
    configuration.additionalCAFile = caFile.string();
    auto session = URLSession::make(configuration);
    const auto result = session->sendSynchronously(URLRequest(server.url("/api/v1/sdk/init")));

    if (!c.error) {
      ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
      EXPECT_EQ(std::dynamic_pointer_cast<const HTTPURLResponse>(result->response)->statusCode(), 200);
      EXPECT_EQ(stringOf(result->data), "{}");
    } else {
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error()->domain(), kNSURLErrorDomain);
      EXPECT_EQ(result.error()->errorCode(), *c.error) << result.error()->localizedDescription();
    }
    session.reset();
  }
}

TEST_F(URLSessionTLSTest, WithoutAnAddedCAASelfSignedServerIsRefused) {
  SelfSignedCertificate certificate("IP:127.0.0.1");
  testing::LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.cert.get(), certificate.key.get()));
  server.routes().Get(
      "/", [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "text/plain"); });
  server.start("https");

  const auto result = URLSession::make()->sendSynchronously(URLRequest(server.url("/")));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error()->errorCode(), kNSURLErrorServerCertificateUntrusted);
  // The message names the host without its port.
  EXPECT_EQ(result.error()->localizedDescription(),
            "The certificate for this server is invalid. You might be connecting to a server that is pretending to "
            "be \u201c127.0.0.1\u201d which could put your confidential information at risk.");
}

TEST_F(URLSessionTLSTest, ARedirectFromHttpsToHttpIsNeverFollowed) {
  testing::LoopbackServer plain;
  std::atomic<int> reachedPlain = 0;
  plain.routes().Get("/landing", [&](const httplib::Request&, httplib::Response&) { ++reachedPlain; });
  plain.start();
  SelfSignedCertificate certificate("IP:127.0.0.1");
  testing::LoopbackServer server(std::make_unique<httplib::SSLServer>(certificate.cert.get(), certificate.key.get()));
  const std::string target = plain.urlText("/landing");
  server.routes().Get(
      "/down", [&target](const httplib::Request&, httplib::Response& response) { response.set_redirect(target, 301); });
  server.start("https");
  const auto caFile = directory_ / "ca.pem";
  certificate.writePEM(caFile);
  URLSessionConfiguration configuration;
  configuration.additionalCAFile = caFile.string();
  auto session = URLSession::make(configuration);

  // Whatever the request allows: its headers and body would cross the network in clear text.
  URLRequest request(server.url("/down"));
  request.setValue("Bearer secret", "Authorization");
  const auto result = session->sendSynchronously(request);
  ASSERT_TRUE(result.ok()) << result.error()->localizedDescription();
  // The redirect itself is the result, a success with status 301, and the plain server's counter
  // shows that no request got there.
  EXPECT_EQ(std::dynamic_pointer_cast<const HTTPURLResponse>(result->response)->statusCode(), 301);
  EXPECT_EQ(reachedPlain, 0);
  session.reset();
}

}  // namespace
}  // namespace platform
