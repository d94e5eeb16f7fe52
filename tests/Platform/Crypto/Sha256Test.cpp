#include <gtest/gtest.h>

#include "Hex.h"
#include "Platform/Crypto/Sha256.h"

namespace platform::crypto {
namespace {

TEST(Sha256Test, MatchesPublishedDigests) {
  struct Case {
    std::string input;
    std::string digest;
  };
  const Case cases[] = {
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const Case& c : cases) EXPECT_EQ(toHex(sha256(bytesOf(c.input))), c.digest) << '"' << c.input << '"';
}

TEST(Sha256Test, HashesTheExactUtf8Bytes) {
  // "é" precomposed and decomposed are the same text to a reader but different bytes.
  EXPECT_NE(sha256(bytesOf("caf\xC3\xA9")), sha256(bytesOf("cafe\xCC\x81")));
}

}  // namespace
}  // namespace platform::crypto
