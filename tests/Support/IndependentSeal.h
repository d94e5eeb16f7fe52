#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kivo::testing {

// Seals `plaintext` the way the SDK's text form is specified, straight through OpenSSL with a fixed
// nonce and a hand-written base64: a second route to the same bytes, so tests pin the format itself
// rather than only round-tripping the SDK's own code.
std::string independentSeal(std::string_view plaintext, std::string_view secret,
                            const std::array<std::uint8_t, 12>& nonce);

}  // namespace kivo::testing
