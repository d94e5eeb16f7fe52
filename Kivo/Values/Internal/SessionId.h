#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace kivo {

// Fills the bytes with random ones; false when the source fails.
using RandomFill = std::function<bool(std::span<std::uint8_t>)>;

// A 26-character identifier that sorts as text in the order of the millisecond it was made in:
// 48 bits of milliseconds since 1970 and 80 random bits in Crockford's base32. Falls back to an
// upper-case random UUID when the time does not fit or the random source fails.
std::string makeSessionId();
std::string makeSessionId(double nowSeconds, const RandomFill& randomFill);

// The identifier of this process run, made on first use.
const std::string& currentSessionId();

}  // namespace kivo
