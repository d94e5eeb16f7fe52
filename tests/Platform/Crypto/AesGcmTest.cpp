/*
 * Checks AES-256-GCM against published vectors and against itself. The one-shot seal is the
 * reference: opening, the combined byte form, sealing in pieces and opening in place must all
 * agree with it. The vectors fix the exact bytes, while the fixture's random key and nonce cover
 * lengths, changed input and splitting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Hex.h"
#include "Platform/Crypto/AesGcm.h"
#include "Platform/Crypto/SecureRandom.h"

namespace platform::crypto {
namespace {

// The text must hold at least as many bytes as the array, since exactly array.size() bytes are
// copied: 64 digits for a 32-byte key, 24 for a 12-byte nonce.
template <class Array>
Array arrayFromHex(std::string_view hex) {
  Array array{};
  const Bytes bytes = fromHex(hex);
  std::copy_n(bytes.begin(), array.size(), array.begin());
  return array;
}

// McGrew and Viega, "The Galois/Counter Mode of Operation", test cases 13 to 15 (256-bit key,
// 96-bit IV, no additional data).
TEST(AesGcmTest, MatchesPublishedVectors) {
  struct Case {
    const char* name;
    std::string key, nonce, plaintext, ciphertext, tag;
  };
  const std::string zeroKey(64, '0');
  const Case cases[] = {
      {"13", zeroKey, std::string(24, '0'), "", "", "530f8afbc74536b9a963b4f1c4cb738b"},
      {"14", zeroKey, std::string(24, '0'), std::string(32, '0'), "cea7403d4d606b6e074ec5d3baf39d18",
       "d0d1c8a799996bf0265b98b5d48ab919"},
      {"15", "feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308", "cafebabefacedbaddecaf888",
       "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a72"
       "1c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b391aafd255",
       "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa"
       "8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662898015ad",
       "b094dac5d93471bdec1a502270e3cc6c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto key = arrayFromHex<AesKey256>(c.key);
    const auto nonce = arrayFromHex<GcmNonce>(c.nonce);
    const auto box = aesGcmSeal(key, nonce, fromHex(c.plaintext));
    ASSERT_TRUE(box);
    EXPECT_EQ(toHex(box->nonce), c.nonce);
    EXPECT_EQ(toHex(box->ciphertext), c.ciphertext);
    EXPECT_EQ(toHex(box->tag), c.tag);

    // The box is built from the published values, not from the one just sealed, so a mistake
    // shared by sealing and opening cannot cancel itself out.
    const auto opened = aesGcmOpen(key, SealedBox{nonce, fromHex(c.ciphertext), arrayFromHex<GcmTag>(c.tag)});
    ASSERT_TRUE(opened);
    EXPECT_EQ(toHex(*opened), c.plaintext);
  }
}

class AesGcmRoundTripTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running with a key or nonce that was not filled.
  // Both stay fixed within a test, so separate seals of one text can be compared byte for byte.
  void SetUp() override {
    ASSERT_TRUE(secureRandom(key));
    ASSERT_TRUE(secureRandom(nonce));
  }
  AesKey256 key{};
  GcmNonce nonce{};
};

TEST_F(AesGcmRoundTripTest, OpensWhatItSealedAtEveryLength) {
  // Lengths around the 16-byte block matter: 15, 16 and 17 end just before, on and after its edge.
  // Zero leaves an empty ciphertext with only the tag to check.
  for (std::size_t length : {0, 1, 15, 16, 17, 1000}) {
    Bytes plaintext(length);
    ASSERT_TRUE(secureRandom(plaintext));
    const auto box = aesGcmSeal(key, nonce, plaintext);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->ciphertext.size(), length);
    EXPECT_EQ(aesGcmOpen(key, *box), plaintext) << length;
  }
}

TEST_F(AesGcmRoundTripTest, AnyChangedByteOrWrongKeyFailsToOpen) {
  const auto sealed = aesGcmSeal(key, nonce, bytesOf("ad events for the plugin"));
  ASSERT_TRUE(sealed);

  // Each change works on a fresh copy of the sealed box, so a failure to open comes from that one
  // change alone.
  auto flipped = [&](auto change) {
    SealedBox box = *sealed;
    change(box);
    return aesGcmOpen(key, box);
  };
  EXPECT_FALSE(flipped([](SealedBox& b) { b.nonce[0] ^= 1; }));
  EXPECT_FALSE(flipped([](SealedBox& b) { b.ciphertext[5] ^= 0x80; }));
  EXPECT_FALSE(flipped([](SealedBox& b) { b.tag[15] ^= 1; }));
  // A shortened ciphertext must fail as well, even though every remaining byte is unchanged.
  EXPECT_FALSE(flipped([](SealedBox& b) { b.ciphertext.pop_back(); }));

  AesKey256 otherKey = key;
  otherKey[31] ^= 1;
  EXPECT_FALSE(aesGcmOpen(otherKey, *sealed));
}

TEST_F(AesGcmRoundTripTest, CombinedFormIsNonceCiphertextTagAndSplitsBack) {
  const auto sealed = aesGcmSeal(key, nonce, bytesOf("slot"));
  ASSERT_TRUE(sealed);
  const Bytes combined = sealed->combined();
  // Twelve bytes of nonce, four of "slot" and sixteen of tag, 32 in all; the ciphertext is as long
  // as the plaintext.
  ASSERT_EQ(combined.size(), 12u + 4u + 16u);
  EXPECT_TRUE(std::equal(nonce.begin(), nonce.end(), combined.begin()));
  EXPECT_TRUE(std::equal(sealed->tag.begin(), sealed->tag.end(), combined.end() - 16));

  const auto split = SealedBox::fromCombined(combined);
  ASSERT_TRUE(split);
  EXPECT_EQ(aesGcmOpen(key, *split), bytesOf("slot"));
  // Nonce and tag alone are a box with nothing inside; one byte less is no box.
  EXPECT_TRUE(SealedBox::fromCombined(std::span(combined).first(28)).has_value());
  EXPECT_FALSE(SealedBox::fromCombined(std::span(combined).first(27)).has_value());
}

TEST_F(AesGcmRoundTripTest, PiecesSealAsTheWholeAndOpenInPlace) {
  Bytes plaintext(1000);
  ASSERT_TRUE(secureRandom(plaintext));
  const auto whole = aesGcmSeal(key, nonce, plaintext);
  ASSERT_TRUE(whole);
  // Pieces of 1, 7 and 333 bytes stop inside a block, so the sealer has to carry its position from
  // call to call; 16 stays on block edges and 1000 is the whole text at once.
  for (std::size_t piece : {1, 7, 16, 333, 1000}) {
    auto sealer = AesGcmSealer::start(key, nonce);
    ASSERT_TRUE(sealer);
    Bytes ciphertext = plaintext;  // sealed where it lies
    for (std::size_t at = 0; at < ciphertext.size(); at += piece) {
      // The last piece may be short: with 333, the fourth starts at 999 and has one byte.
      const auto part = std::span(ciphertext).subspan(at, std::min(piece, ciphertext.size() - at));
      ASSERT_TRUE(sealer->seal(part, part.data()));
    }
    EXPECT_EQ(ciphertext, whole->ciphertext) << piece;
    // The tag covers all pieces, so finish() comes after the last seal() and must equal the tag of
    // the one-shot seal.
    EXPECT_EQ(sealer->finish(), whole->tag) << piece;
  }

  // Opening overwrites the buffer it is given, so it works on a copy and leaves the reference
  // ciphertext intact for the altered case.
  Bytes opened = whole->ciphertext;
  ASSERT_TRUE(aesGcmOpenInPlace(key, nonce, opened, whole->tag));
  EXPECT_EQ(opened, plaintext);
  Bytes altered = whole->ciphertext;
  altered[999] ^= 1;
  EXPECT_FALSE(aesGcmOpenInPlace(key, nonce, altered, whole->tag));
}

}  // namespace
}  // namespace platform::crypto
