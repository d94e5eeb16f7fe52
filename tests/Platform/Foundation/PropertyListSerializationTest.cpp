#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/PropertyListNesting.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "tests/Support/NestedPropertyList.h"

namespace platform {
namespace {

const PlistDictionary kEveryKind{
    {"text", "한국어 ✓"},
    {"integer", -42},
    {"large", std::int64_t{1} << 53},
    {"real", 0.1},
    {"flag", false},
    {"data", Bytes{0, 1, 0xFF}},
    {"list", PlistArray{"a", 1, true}},
    {"nested", PlistDictionary{{"inner", 2.5}, {"empty", PlistDictionary{}}}},
};

TEST(PropertyListSerializationTest, BothFormsRoundTripEveryKind) {
  for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
    const Result<Bytes> bytes = PropertyListSerialization::encode(kEveryKind, format);
    ASSERT_TRUE(bytes);
    const Result<PlistValue> back = PropertyListSerialization::decode(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, PlistValue(kEveryKind)) << (format == PropertyListFormat::xml ? "xml" : "binary");
  }
}

TEST(PropertyListSerializationTest, CorruptInputIsAnError) {
  const Result<Bytes> good = PropertyListSerialization::encode(kEveryKind, PropertyListFormat::binary);
  ASSERT_TRUE(good);
  const Bytes truncatedBinary(good->begin(), good->begin() + static_cast<long>(good->size() / 2));

  for (const Bytes& input : {Bytes{}, bytesOf("not a plist"),
                             bytesOf("<?xml version=\"1.0\"?><plist><dict><key>a</key>"), truncatedBinary}) {
    const Result<PlistValue> decoded = PropertyListSerialization::decode(input);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.error()->domain(), kCocoaErrorDomain);
    EXPECT_EQ(decoded.error()->errorCode(), CocoaErrorCode::propertyListReadCorrupt);
  }
}

// Deep lists overflowed the stack, in libplist's reader (binary form), in what frees a cut list
// (XML form) or in the conversion to PlistValue.
TEST(PropertyListSerializationTest, NestingDeeperThanTheLimitIsCorruptInBothForms) {
  using testing::nestedArrays;
  for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
    SCOPED_TRACE(format == PropertyListFormat::xml ? "xml" : "binary");
    const Result<PlistValue> atTheLimit =
        PropertyListSerialization::decode(nestedArrays(kMaxPropertyListNesting, format));
    ASSERT_TRUE(atTheLimit);
    EXPECT_EQ(testing::nestingOf(*atTheLimit), kMaxPropertyListNesting);
    for (int levels : {kMaxPropertyListNesting + 1, 10'000, 200'000}) {
      const Result<PlistValue> decoded = PropertyListSerialization::decode(nestedArrays(levels, format));
      ASSERT_FALSE(decoded) << levels;
      EXPECT_EQ(decoded.error()->errorCode(), CocoaErrorCode::propertyListReadCorrupt);
    }
  }
  EXPECT_FALSE(PropertyListSerialization::decode(nestedArrays(1'000'000, PropertyListFormat::xml, false)));
}

TEST(PropertyListSerializationTest, KindsWithoutAPlaceAreLeftOut) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
                          R"(<key>when</key><date>2024-05-01T00:00:00Z</date><key>kept</key><string>yes</string>)"
                          R"(</dict></plist>)";
  const Result<PlistValue> decoded = PropertyListSerialization::decode(bytesOf(xml));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, PlistValue(PlistDictionary{{"kept", "yes"}}));
}

// A damaged defaults file or Info.plist must not stop the process: libplist 2.2 asserts when it
// hands out text whose length disagrees with its first NUL byte.
TEST(PropertyListSerializationTest, TextWithANulByteNeverStopsTheProcess) {
  using namespace std::string_literals;
  struct Case {
    const char* name;
    Bytes input;
    std::optional<PlistValue> expected;  // none: corrupt
  } cases[] = {
      {"XmlText",
       bytesOf("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key><string>a\0b</string>"
               "<key>next</key><integer>1</integer></dict></plist>"s),
       PlistDictionary{{"k", "a"}, {"next", 1}}},
      {"BinaryAsciiText",  // {"k": "a\0b"}
       {0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd1, 0x01, 0x02, 0x51, 0x6b, 0x53, 0x61, 0x00, 0x62, 0x08,
        0x0b, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11},
       PlistDictionary{{"k", "a"}}},
      {"BinaryUtf16Text",  // {"k": "a\0é"}
       {0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd1, 0x01, 0x02, 0x51, 0x6b, 0x63,
        0x00, 0x61, 0x00, 0x00, 0x00, 0xe9, 0x08, 0x0b, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14},
       PlistDictionary{{"k", "a"}}},
      {"BinaryUtf16Key",  // {"a\0é": "v", "ok": 1}: a key cannot be read without the assertion
       {0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd2, 0x01, 0x02, 0x03, 0x04, 0x63, 0x00, 0x61,
        0x00, 0x00, 0x00, 0xe9, 0x52, 0x6f, 0x6b, 0x51, 0x76, 0x10, 0x01, 0x08, 0x0d, 0x14, 0x17, 0x19,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1b},
       std::nullopt},
  };
  for (const Case& c : cases) {
    const Result<PlistValue> decoded = PropertyListSerialization::decode(c.input);
    if (c.expected) {
      ASSERT_TRUE(decoded) << c.name;
      EXPECT_EQ(*decoded, *c.expected) << c.name;
    } else {
      ASSERT_FALSE(decoded) << c.name;
      EXPECT_EQ(decoded.error()->errorCode(), CocoaErrorCode::propertyListReadCorrupt) << c.name;
    }
  }
}

TEST(PlistValueTest, TypedAccessIsStrictExceptIntegersReadAsNumbers) {
  const PlistValue integer = 7;
  EXPECT_EQ(integer.integer(), 7);
  EXPECT_EQ(integer.number(), 7.0);
  EXPECT_FALSE(integer.string());
  EXPECT_FALSE(integer.boolean());

  const PlistValue real = 7.5;
  EXPECT_FALSE(real.integer());
  EXPECT_EQ(real.number(), 7.5);

  EXPECT_FALSE(PlistValue(true).number());
  EXPECT_FALSE(PlistValue("7").number());
  EXPECT_EQ(PlistValue("text").string(), "text");  // a literal is text, not a bool
}

}  // namespace
}  // namespace platform
