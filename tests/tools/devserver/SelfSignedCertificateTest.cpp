/*
 * Checks that a certificate and private key are made once per directory, are valid for loopback
 * only among the names tried, and are never silently replaced. loadOrCreate() is called repeatedly
 * on the same directory while the tests compare, swap or delete the files between calls. The
 * certificate is read back with OpenSSL to test which hosts it matches.
 */
#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <memory>

#include "tests/tools/devserver/TemporaryDirectory.h"
#include "tools/devserver/SelfSignedCertificate.h"

namespace devserver {
namespace {

using testing::readFile;
using testing::TemporaryDirectory;

// Gives null both when the file cannot be opened and when it holds no readable certificate, so
// callers must test the result. The returned pointer owns the certificate.
std::unique_ptr<X509, decltype(&X509_free)> readCertificate(const std::filesystem::path& file) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(file.c_str(), "r"), BIO_free);
  return {bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr, X509_free};
}

TEST(SelfSignedCertificateTest, MakesAPairForLoopbackOnceAndReusesIt) {
  TemporaryDirectory directory;
  const auto made = SelfSignedCertificate::loadOrCreate(directory / "tls");
  ASSERT_TRUE(made.ok()) << made.error()->localizedDescription();
  EXPECT_TRUE(made->created());
  EXPECT_EQ(made->certificateFile(), directory / "tls" / "devserver-cert.pem");

  struct stat key {};
  ASSERT_EQ(stat(made->privateKeyFile().c_str(), &key), 0);
  // The mode must be exactly 0600: nobody but the owner may read the key.
  EXPECT_EQ(key.st_mode & 0777, 0600u);

  const auto certificate = readCertificate(made->certificateFile());
  ASSERT_TRUE(certificate);
  EXPECT_EQ(X509_check_ip_asc(certificate.get(), "127.0.0.1", 0), 1);
  EXPECT_EQ(X509_check_host(certificate.get(), "localhost", 0, 0, nullptr), 1);
  EXPECT_EQ(X509_check_host(certificate.get(), "example.com", 0, 0, nullptr), 0);
  EXPECT_EQ(X509_check_ip_asc(certificate.get(), "10.0.0.1", 0), 0);

  const std::string firstCertificate = readFile(made->certificateFile());
  const std::string firstKey = readFile(made->privateKeyFile());
  const auto reused = SelfSignedCertificate::loadOrCreate(directory / "tls");
  ASSERT_TRUE(reused.ok());
  EXPECT_FALSE(reused->created());
  EXPECT_EQ(readFile(reused->certificateFile()), firstCertificate);
  EXPECT_EQ(readFile(reused->privateKeyFile()), firstKey);
}

TEST(SelfSignedCertificateTest, NeverReplacesACertificateWhoseKeyIsMissingOrWrong) {
  TemporaryDirectory directory;
  const auto mine = SelfSignedCertificate::loadOrCreate(directory / "mine").value();
  const auto other = SelfSignedCertificate::loadOrCreate(directory / "other").value();
  const std::string certificate = readFile(mine.certificateFile());

  // The copied key is intact but belongs to another certificate, so the mismatch shows only when
  // key and certificate are compared with each other.
  std::filesystem::copy_file(other.privateKeyFile(), mine.privateKeyFile(),
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(SelfSignedCertificate::loadOrCreate(directory / "mine").ok());
  std::filesystem::remove(mine.privateKeyFile());
  EXPECT_FALSE(SelfSignedCertificate::loadOrCreate(directory / "mine").ok());
  // After both failed calls the certificate must be untouched; a replacement would break clients
  // that already trust it.
  EXPECT_EQ(readFile(mine.certificateFile()), certificate);

  // A key without its certificate is worth nothing to anyone: the pair is made anew.
  std::filesystem::remove(other.certificateFile());
  // The earlier copy left the other directory's key in place, so that directory now holds a key
  // alone.
  const auto remade = SelfSignedCertificate::loadOrCreate(directory / "other");
  ASSERT_TRUE(remade.ok());
  EXPECT_TRUE(remade->created());
}

}  // namespace
}  // namespace devserver
