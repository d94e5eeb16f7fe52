#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace devserver {

// Checks the "Kivo-App-Key" header against the expected key. Both sides are reduced to SHA-256
// digests and compared in constant time, so neither the content nor the length of the expected
// key shows in the answer's timing.
class AppKeyVerifier {
 public:
  explicit AppKeyVerifier(std::string_view expectedKey);
  bool matches(std::string_view presentedKey) const;

 private:
  using Digest = std::array<unsigned char, 32>;
  static std::optional<Digest> digest(std::string_view text);

  std::optional<Digest> expected_;  // none only if OpenSSL failed: then nothing matches
};

}  // namespace devserver
