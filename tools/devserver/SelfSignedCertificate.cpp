/*
 * Makes, stores and reloads a self-signed P-256 certificate and its private key as two PEM files.
 * loadOrCreate() looks for the certificate and lets check() judge the pair: a valid one is reused,
 * an expired one is replaced, and an unreadable or mismatched one is an error. create() builds
 * both objects in memory before it writes either file. OpenSSL objects are owned by the unique_ptr
 * aliases, so early returns release them.
 */
#include "tools/devserver/SelfSignedCertificate.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "tools/devserver/DevServerError.h"

namespace devserver {
namespace {

namespace fs = std::filesystem;

// 825 days: the longest validity that Apple platforms accept for a TLS server certificate.
constexpr long kValiditySeconds = 825L * 24 * 60 * 60;

// The free function is a template argument, so the deleter holds no state. unique_ptr does not
// call it for a null pointer.
template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* object) const {
    Free(object);
  }
};
using Bio = std::unique_ptr<BIO, Deleter<BIO_free_all>>;
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using BigNumber = std::unique_ptr<BIGNUM, Deleter<BN_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;

platform::ErrorPtr openSslError(const std::string& what) {
  // This takes the oldest entry of the thread's error queue. The rest is cleared so that a later
  // failure does not report a stale reason. An empty queue gives code 0 and keeps the text
  // "unknown error".
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  char reason[256] = "unknown error";
  if (code != 0) ERR_error_string_n(code, reason, sizeof reason);
  return devServerError(what + ": " + reason);
}

platform::Result<Certificate> readCertificate(const fs::path& file) {
  Bio bio(BIO_new_file(file.c_str(), "r"));
  if (!bio) return openSslError("cannot read " + file.string());
  Certificate certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
  if (!certificate) return openSslError("no certificate in " + file.string());
  return certificate;
}

platform::Result<Key> readPrivateKey(const fs::path& file) {
  Bio bio(BIO_new_file(file.c_str(), "r"));
  if (!bio) return openSslError("cannot read " + file.string());
  Key key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
  if (!key) return openSslError("no private key in " + file.string());
  return key;
}

bool addExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // Issuer and subject are the same certificate because it signs itself. The "hash" key identifier
  // is computed from the subject's public key, so the key must be set on the certificate before
  // that extension is added.
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
  // X509_add_ext() stores a copy, so `extension` still frees its own object. The -1 appends it
  // after the existing ones.
  return extension && X509_add_ext(certificate, extension.get(), -1) == 1;
}

platform::Result<Certificate> makeCertificate(EVP_PKEY* key) {
  Certificate certificate(X509_new());
  if (!certificate) return openSslError("cannot make a certificate");
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) return openSslError("no random serial number");
  serial[0] &= 0x7F;  // a positive serial number
  BigNumber serialNumber(BN_bin2bn(serial, sizeof serial, nullptr));
  // This points into the certificate, which owns it: entries added through it change the subject
  // in place, and it must not be freed here.
  X509_NAME* name = X509_get_subject_name(certificate.get());
  // The chain stops at the first failure, and its order matters. The subject is filled in before
  // it is copied to the issuer, and the public key is set before its identifier is hashed. Signing
  // comes last because the signature covers all the other fields. X509_sign() returns the
  // signature's size, hence the test for more than 0.
  const bool built =
      serialNumber && BN_to_ASN1_INTEGER(serialNumber.get(), X509_get_serialNumber(certificate.get())) &&
      X509_set_version(certificate.get(), X509_VERSION_3) == 1 &&
      X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) &&
      X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValiditySeconds) &&
      X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Kivo devserver"), -1,
                                 -1, 0) == 1 &&
      X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                                 0) == 1 &&
      X509_set_issuer_name(certificate.get(), name) == 1 && X509_set_pubkey(certificate.get(), key) == 1 &&
      // Its own trust anchor: a host names this file as its CA file.
      addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE") &&
      addExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign") &&
      addExtension(certificate.get(), NID_ext_key_usage, "serverAuth") &&
      addExtension(certificate.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
      addExtension(certificate.get(), NID_subject_key_identifier, "hash") &&
      X509_sign(certificate.get(), key, EVP_sha256()) > 0;
  if (!built) return openSslError("cannot build the certificate");
  return certificate;
}

// Written under a temporary name and renamed, so a reader never sees half a file. `mode` is set
// at creation: the private key is never readable by others, not even for a moment.
platform::Result<void> writePem(const fs::path& file, mode_t mode, const std::function<int(BIO*)>& write) {
  const fs::path temporary = file.string() + ".tmp";
  ::unlink(temporary.c_str());
  // A leftover temporary file was unlinked just before, and O_EXCL refuses one that reappears. The
  // file is therefore always created here, and `mode` takes effect, which it would not on an
  // existing file.
  const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (descriptor < 0) return devServerError("cannot write " + temporary.string());
  // BIO_CLOSE hands the descriptor to the BIO, which closes it when reset. Only when no BIO could
  // be made does it have to be closed by hand.
  Bio bio(BIO_new_fd(descriptor, BIO_CLOSE));
  if (!bio) {
    ::close(descriptor);
    return openSslError("cannot write " + temporary.string());
  }
  // The BIO is flushed to the descriptor and the descriptor synced to disk before the rename, so
  // the final name does not point to unwritten data. fsync() needs the descriptor open, so the BIO
  // is reset only afterwards.
  const bool written = write(bio.get()) == 1 && BIO_flush(bio.get()) == 1 && ::fsync(descriptor) == 0;
  bio.reset();
  std::error_code error;
  if (written) fs::rename(temporary, file, error);
  if (!written || error) {
    fs::remove(temporary, error);
    return devServerError("cannot write " + file.string());
  }
  return {};
}

platform::Result<void> create(const fs::path& certificateFile, const fs::path& keyFile) {
  Key key(EVP_EC_gen("P-256"));
  if (!key) return openSslError("cannot make a private key");
  // Built before anything is written, so a failure here leaves the files on disk as they were.
  auto certificate = makeCertificate(key.get());
  if (!certificate) return certificate.error();
  // The key first: a certificate on disk always has its key beside it.
  auto keyWritten = writePem(keyFile, 0600, [&](BIO* bio) {
    return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  if (!keyWritten) return keyWritten;
  return writePem(certificateFile, 0644, [&](BIO* bio) { return PEM_write_bio_X509(bio, certificate.value().get()); });
}

// Found: usable as is (true), expired (false), or unusable (error).
platform::Result<bool> check(const fs::path& certificateFile, const fs::path& keyFile) {
  auto certificate = readCertificate(certificateFile);
  if (!certificate) return certificate.error();
  auto key = readPrivateKey(keyFile);
  if (!key) return key.error();
  if (X509_check_private_key(certificate.value().get(), key.value().get()) != 1) {
    // A mismatch also leaves entries in OpenSSL's queue. They are dropped because the message here
    // is written without them.
    ERR_clear_error();
    return devServerError(keyFile.string() + " is not the key of " + certificateFile.string());
  }
  // The comparison is positive when the end date lies in the future. It gives 0 for a date it
  // cannot read, which therefore counts as expired.
  return X509_cmp_current_time(X509_get0_notAfter(certificate.value().get())) > 0;
}

}  // namespace

// Only joins the paths and touches no file, so loadOrCreate() can build one before it knows
// whether the pair exists.
SelfSignedCertificate::SelfSignedCertificate(fs::path directory, bool created)
    : certificateFile_(directory / kCertificateFileName),
      privateKeyFile_(directory / kPrivateKeyFileName),
      created_(created) {}

platform::Result<SelfSignedCertificate> SelfSignedCertificate::loadOrCreate(const fs::path& directory) {
  std::error_code error;
  // A directory that already exists is not an error.
  fs::create_directories(directory, error);
  if (error) return devServerError("cannot make the directory " + directory.string() + ": " + error.message());
  SelfSignedCertificate found(directory, false);

  // The certificate decides: without it the pair is made anew (a lone key is trusted by nobody).
  if (fs::exists(found.certificateFile_, error)) {
    auto usable = check(found.certificateFile_, found.privateKeyFile_);
    if (!usable) return usable.error();
    if (usable.value()) return found;
  }
  // Reached when there is no certificate or when it has expired. In both cases the key is made
  // anew as well.
  if (auto created = create(found.certificateFile_, found.privateKeyFile_); !created) return created.error();
  return SelfSignedCertificate(directory, true);
}

}  // namespace devserver
