/*
 * Checks Base64 in both directions: known texts, random round trips, and a piecewise writer that
 * must match the one-shot encoder. The decoder is held to strict input, refusing missing padding,
 * line breaks, spaces and the URL-safe alphabet.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/SecureRandom.h"

namespace platform::crypto {
namespace {

TEST(Base64Test, EncodesWithPaddingOnOneLine) {
  // RFC 4648, section 10.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(base64Encode(bytesOf(plain)), encoded);
    EXPECT_EQ(base64Decode(encoded), bytesOf(plain)) << encoded;
  }
  // 57 bytes is where MIME encoders break the line; this one does not.
  EXPECT_EQ(base64Encode(Bytes(120, 0xFB)).find_first_of("\r\n"), std::string::npos);
  // The 24 bits split into the values 62, 63, 62 and 63, the two symbols in which the standard and
  // URL-safe alphabets differ.
  EXPECT_EQ(base64Encode(Bytes{0xFB, 0xFF, 0xBF}), "+/+/");
  // Unused low bits of the last character carry nothing and are not checked.
  EXPECT_EQ(base64Decode("Zh=="), bytesOf("f"));
}

TEST(Base64Test, RoundTripsRandomBytesOfEveryShortLength) {
  // Runs through every remainder by three many times, so all padding forms occur.
  for (std::size_t length = 0; length < 70; ++length) {
    Bytes bytes(length);
    ASSERT_TRUE(secureRandom(bytes));
    EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes) << length;
  }
}

TEST(Base64Test, PiecesWriteTheSameTextAsTheWhole) {
  Bytes bytes(50);
  ASSERT_TRUE(secureRandom(bytes));
  for (std::size_t length : {0, 1, 2, 3, 4, 49, 50}) {
    const auto whole = std::span(bytes).first(length);
    // Tries every way to cut the input into three pieces, empty ones included. With length 4 cut
    // at 1 and 2, the first group of three bytes is gathered from three appends, and finish()
    // writes the last byte with its padding. The text already in the string must stay.
    for (std::size_t first = 0; first <= length; ++first) {
      for (std::size_t second = first; second <= length; ++second) {
        std::string text = "kept:";
        Base64Writer writer(text);
        writer.append(whole.first(first));
        writer.append(whole.subspan(first, second - first));
        writer.append(whole.subspan(second));
        writer.finish();
        ASSERT_EQ(text, "kept:" + base64Encode(whole)) << length << " split at " << first << ", " << second;
      }
    }
    EXPECT_EQ(base64Encode(whole).size(), base64EncodedLength(length));
  }
}

TEST(Base64Test, DecoderRejectsAnythingButCanonicalText) {
  // Several of these are four or eight characters long, so a length check alone would let them
  // pass. The NUL case gives its length explicitly, as a plain literal would end at the NUL.
  const std::pair<const char*, std::string> rejected[] = {
      {"no padding", "Zg"},
      {"short padding", "Zg="},
      {"length not a multiple of four", "Zm9vY"},
      {"three padding characters", "Z==="},
      {"only padding", "===="},
      {"padding before the end", "Zg=A"},
      {"padded group in the middle", "Zg==Zm9v"},
      {"inner line break", "Zm9v\nYmE="},
      {"inner CRLF", "Zm\r\n9vYmE="},
      {"leading line break", "\nZm9vYmE"},
      {"trailing line break", "Zm9vYmE=\n"},
      {"inner space", "Zm9 "},
      {"tab", "Zm9\t"},
      {"URL-safe minus", "Zm9-"},
      {"URL-safe underscore", "Zm9_"},
      {"outside ASCII", "Zm9\xC3"},
      {"NUL", std::string("Zm9\0", 4)},
      {"truncated", "Zm9vYmF"},
  };
  for (const auto& [why, text] : rejected) EXPECT_FALSE(base64Decode(text)) << why;
}

}  // namespace
}  // namespace platform::crypto
