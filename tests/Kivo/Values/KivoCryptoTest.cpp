#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Crypto/Base64.h"
#include "tests/Support/IndependentSeal.h"

namespace kivo {
namespace {

constexpr std::array<std::uint8_t, 12> kNonce = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

std::string decryptText(std::string_view text, std::string_view secret = "app-key") {
  auto plaintext = KivoCrypto::decryptBase64(text, secret);
  return plaintext ? platform::stringOf(*plaintext) : "<nothing>";
}

TEST(KivoCryptoTest, TextFromAnIndependentSealerDecrypts) {
  const std::string sealed = testing::independentSeal(R"({"appKey":"k"})", "app-key", kNonce);
  EXPECT_EQ(decryptText(sealed), R"({"appKey":"k"})");
  EXPECT_EQ(sealed.substr(0, 16), platform::crypto::base64Encode(kNonce));  // nonce leads the text
}

TEST(KivoCryptoTest, EncryptionUsesAFreshNonceAndRoundTrips) {
  const auto first = KivoCrypto::encryptToBase64(platform::bytesOf("hello"), "app-key");
  const auto second = KivoCrypto::encryptToBase64(platform::bytesOf("hello"), "app-key");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(decryptText(*first), "hello");
  EXPECT_EQ(decryptText(*second), "hello");
  EXPECT_EQ(platform::crypto::base64Decode(*first)->size(), 12u + 5u + 16u);
}

TEST(KivoCryptoTest, RejectsEverythingButAnIntactTextUnderTheRightKey) {
  const std::string sealed = testing::independentSeal("x", "app-key", kNonce);  // 29 bytes: the shortest
  const std::string empty = testing::independentSeal("", "app-key", kNonce);    // 28 bytes
  std::string tampered = sealed;
  tampered[20] = tampered[20] == 'A' ? 'B' : 'A';
  const std::string composed = "e\xCC\x81";    // e + combining acute
  const std::string precomposed = "\xC3\xA9";  // é
  struct Case {
    std::string text;
    std::string secret;
    std::string expected;
  } cases[] = {
      {sealed, "app-key", "x"},
      {" \n\t" + sealed + "\r\n ", "app-key", "x"},
      {sealed.substr(0, 8) + "\n" + sealed.substr(8), "app-key", "<nothing>"},
      {empty, "app-key", "<nothing>"},
      {sealed, "other-key", "<nothing>"},
      {tampered, "app-key", "<nothing>"},
      {sealed.substr(0, sealed.size() - 4), "app-key", "<nothing>"},
      {sealed.substr(0, 15) + "=" + sealed.substr(16), "app-key", "<nothing>"},  // padding inside the nonce
      {sealed.substr(0, 16), "app-key", "<nothing>"},
      {"not base64!", "app-key", "<nothing>"},
      {"", "app-key", "<nothing>"},
      {testing::independentSeal("x", composed, kNonce), precomposed, "<nothing>"},
      {testing::independentSeal("x", composed, kNonce), composed, "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(decryptText(c.text, c.secret), c.expected) << c.text;
}

TEST(KivoCryptoTest, APlaintextInPiecesGivesTheTextOfTheWhole) {
  const std::vector<std::string> pieces = {"[{\"a\":1}", ",", std::string(40000, 'x'), "]"};
  std::size_t size = 0;
  for (const std::string& piece : pieces) size += piece.size();
  auto handOut = [&pieces](std::size_t& next) {
    return [&pieces, &next]() -> std::span<const std::uint8_t> {
      if (next == pieces.size()) return {};
      const std::string& piece = pieces[next++];
      return {reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()};
    };
  };
  std::size_t next = 0;
  const auto sealed = KivoCrypto::encryptToBase64(size, handOut(next), "app-key");
  ASSERT_TRUE(sealed);
  EXPECT_EQ(decryptText(*sealed), pieces[0] + pieces[1] + pieces[2] + pieces[3]);
  EXPECT_EQ(sealed->size(), platform::crypto::base64EncodedLength(12 + size + 16));

  next = 0;
  EXPECT_FALSE(KivoCrypto::encryptToBase64(size + 1, handOut(next), "app-key"));  // the pieces fall short
}

}  // namespace
}  // namespace kivo
