#pragma once

// The app key the encrypted seeds were sealed with; the targets decrypt with the same one so that
// mutations of a valid seed reach the decoder behind the decryption.
namespace kivo::fuzz {

inline constexpr const char* kAppKey = "fuzz-app-key";

}  // namespace kivo::fuzz
