#pragma once

#include <string_view>

#include "Platform/Crypto/Sha256.h"

namespace devserver {

// Checks the "Kivo-App-Key" header against the expected key. Both sides are reduced to SHA-256
// digests and compared in constant time, so neither the content nor the length of the expected
// key shows in the answer's timing.
class AppKeyVerifier {
 public:
  explicit AppKeyVerifier(std::string_view expectedKey);
  bool matches(std::string_view presentedKey) const;

 private:
  static platform::crypto::Sha256Digest digest(std::string_view text);

  platform::crypto::Sha256Digest expected_;
};

}  // namespace devserver
