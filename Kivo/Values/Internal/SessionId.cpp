/*
 * Builds a session identifier from a clock reading and a random source, and keeps one for the
 * whole process. The time goes into the first six bytes and random bits into the other ten, then
 * all sixteen are encoded as text. A time outside the range or a failed random fill leads to a
 * UUID instead, which has its own last-resort random source, so a caller always gets an
 * identifier.
 */
#include "Kivo/Values/Internal/SessionId.h"

#include <array>
#include <cmath>
#include <random>
#include <string_view>

#include "Platform/Crypto/SecureRandom.h"
#include "Platform/Foundation/Uuid.h"
#include "Platform/Runtime/Clock.h"

namespace kivo {
namespace {

// The characters ascend in ASCII order, so comparing two texts gives the same result as comparing
// the encoded bytes.
constexpr std::string_view kCrockfordAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr double kMillisecondLimit = 281474976710656.0;  // 2^48
constexpr std::size_t kTimeBytes = 6;
using IdBytes = std::array<std::uint8_t, 16>;

// 5-bit groups from the most significant bit of byte 0; the last group is padded with zero bits.
std::string encodeBase32(const IdBytes& bytes) {
  constexpr std::size_t kBits = std::tuple_size_v<IdBytes> * 8;
  std::string text;
  text.reserve(26);
  for (std::size_t first = 0; first < kBits; first += 5) {
    unsigned group = 0;
    for (std::size_t bit = first; bit < first + 5; ++bit) {
      group <<= 1;
      // 128 bits make 26 groups, or 130 bits: the last group starts at bit 125 and its final two
      // places stay zero.
      if (bit < kBits) group |= (bytes[bit / 8] >> (7 - bit % 8)) & 1u;
    }
    text.push_back(kCrockfordAlphabet[group]);
  }
  return text;
}

void fillWithoutFailure(std::span<std::uint8_t> bytes, const RandomFill& randomFill) {
  if (randomFill && randomFill(bytes)) return;
  try {
    std::random_device device;
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(device());
  } catch (...) {
    // No random source left at all: the bytes stay as they are, the UUID still has its form.
  }
}

std::string makeRandomUuid(const RandomFill& randomFill) {
  platform::Uuid::Bytes16 bytes{};
  fillWithoutFailure(bytes, randomFill);
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return platform::Uuid(bytes).uuidString();
}

}  // namespace

std::string makeSessionId(double nowSeconds, const RandomFill& randomFill) {
  const double millis = std::trunc(nowSeconds * 1000);
  // Checked before the cast below, because converting NaN or an out-of-range double to an integer
  // is undefined.
  if (!std::isfinite(millis) || nowSeconds < 0 || millis >= kMillisecondLimit) return makeRandomUuid(randomFill);

  IdBytes bytes{};
  if (!randomFill || !randomFill(std::span(bytes).subspan(kTimeBytes))) return makeRandomUuid(randomFill);
  auto count = static_cast<std::uint64_t>(millis);
  // Most significant byte first, which the text order relies on: 258 ms ends in bytes 1, 2.
  for (std::size_t i = kTimeBytes; i-- > 0; count >>= 8) bytes[i] = static_cast<std::uint8_t>(count & 0xFF);
  return encodeBase32(bytes);
}

std::string makeSessionId() {
  return makeSessionId(platform::Clock::current().now(),
                       [](std::span<std::uint8_t> bytes) { return platform::crypto::secureRandom(bytes); });
}

const std::string& currentSessionId() {
  static const std::string* sessionId = new std::string(makeSessionId());  // never freed: read until exit
  return *sessionId;
}

}  // namespace kivo
