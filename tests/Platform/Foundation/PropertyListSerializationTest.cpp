#include <gtest/gtest.h>

#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/PropertyListSerialization.h"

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

TEST(PropertyListSerializationTest, KindsWithoutAPlaceAreLeftOut) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
                          R"(<key>when</key><date>2024-05-01T00:00:00Z</date><key>kept</key><string>yes</string>)"
                          R"(</dict></plist>)";
  const Result<PlistValue> decoded = PropertyListSerialization::decode(bytesOf(xml));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, PlistValue(PlistDictionary{{"kept", "yes"}}));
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
