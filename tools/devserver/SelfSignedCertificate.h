#pragma once

#include <filesystem>

#include "Platform/Foundation/Result.h"

namespace devserver {

// The HTTPS identity of the development backend: a self-signed certificate for 127.0.0.1 and
// localhost and its private key, kept in a directory of the developer's choice. A host trusts
// the certificate file as its CA file; verification is never turned off.
class SelfSignedCertificate {
 public:
  static constexpr const char* kCertificateFileName = "devserver-cert.pem";
  static constexpr const char* kPrivateKeyFileName = "devserver-key.pem";

  // Reuses the pair in `directory` when it is there and still valid; otherwise makes a new
  // pair (the directory too, when missing). A certificate whose key is missing or does not
  // match is an error, never silently replaced: a host may already trust it.
  static platform::Result<SelfSignedCertificate> loadOrCreate(const std::filesystem::path& directory);

  const std::filesystem::path& certificateFile() const { return certificateFile_; }
  const std::filesystem::path& privateKeyFile() const { return privateKeyFile_; }
  // Made by this call rather than found.
  bool created() const { return created_; }

 private:
  SelfSignedCertificate(std::filesystem::path directory, bool created);

  std::filesystem::path certificateFile_;
  std::filesystem::path privateKeyFile_;
  bool created_;
};

}  // namespace devserver
