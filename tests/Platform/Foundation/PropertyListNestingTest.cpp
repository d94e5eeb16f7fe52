#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/PropertyListNesting.h"
#include "Platform/Foundation/PropertyListSerialization.h"
#include "tests/Support/NestedPropertyList.h"

namespace platform {
namespace {

struct Case {
  const char* name;
  Bytes input;
  std::optional<int> nesting;  // none: refused, and libplist refuses it too
};

// The nesting measured before reading must be the nesting libplist then builds: a count that falls
// short lets a deep list through to the recursion it guards.
void expectAgreement(const Case& c) {
  SCOPED_TRACE(c.name);
  EXPECT_EQ(propertyListNesting(c.input, kMaxPropertyListNesting), c.nesting);
  const Result<PlistValue> decoded = PropertyListSerialization::decode(c.input);
  ASSERT_EQ(decoded.ok(), c.nesting.has_value());
  if (decoded) {
    EXPECT_EQ(testing::nestingOf(*decoded), *c.nesting);
  }
}

TEST(PropertyListNestingTest, XmlIsFollowedAsLibplistReadsIt) {
  const Case cases[] = {
      {"dictionaries and arrays",
       bytesOf("<plist><dict><key>a</key><array><string>x</string></array><key>b</key><dict/></dict></plist>"), 2},
      {"a comment hides a closing tag",
       bytesOf("<plist><array><!-- </array> --><array><array/></array></array></plist>"), 3},
      {"CDATA hides tags",
       bytesOf("<plist><array><string><![CDATA[</array></array>]]></string><array><array/></array></array></plist>"),
       3},
      {"a comment inside a value",
       bytesOf("<plist><array><string>a<!-- </string></array> -->b</string><array/></array></plist>"), 2},
      {"quoted attributes", bytesOf(R"(<plist version="</array>"><array a="x></array>"><array/></array></plist>)"), 2},
      {"a declaration with a quoted end",
       bytesOf(R"(<?xml version="1.0" note="?></array>"?><plist><array><array/></array></plist>)"), 2},
      {"a DOCTYPE with quotes",
       bytesOf(R"(<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" ">"><plist><array><array/></array></plist>)"),
       2},
      {"an empty top array holds what follows", bytesOf("<plist><array/><array><array/></array></plist>"), 3},
      {"nothing after the top array closes is read", bytesOf("<plist><array></array></plist><array><array><array>"), 1},
      {"nothing after a single value is read", bytesOf("<plist><string>a</string><array><array>"), 0},
      {"an unknown tag", bytesOf("<plist><array><list/></array></plist>"), std::nullopt},
      {"a closing tag left open", bytesOf("<plist><array></array</plist>"), std::nullopt},
  };
  for (const Case& c : cases) expectAgreement(c);
}

// A binary list of `objects` (markers and 1-byte references), the first at the top.
Bytes binaryList(const std::vector<Bytes>& objects) {
  Bytes bytes = bytesOf("bplist00");
  Bytes offsets;
  for (const Bytes& object : objects) {
    offsets.push_back(static_cast<std::uint8_t>(bytes.size()));
    bytes.insert(bytes.end(), object.begin(), object.end());
  }
  const auto table = static_cast<std::uint8_t>(bytes.size());
  bytes.insert(bytes.end(), offsets.begin(), offsets.end());
  const Bytes trailer{0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(objects.size()),
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, table};
  bytes.insert(bytes.end(), trailer.begin(), trailer.end());
  return bytes;
}

// `levels` arrays, each holding the next one twice; the last one is empty.
Bytes doublingArrays(int levels) {
  std::vector<Bytes> objects;
  for (int i = 1; i < levels; ++i)
    objects.push_back({0xA2, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
  objects.push_back({0xA0});
  return binaryList(objects);
}

TEST(PropertyListNestingTest, BinaryReferencesAreFollowedAsLibplistReadsThem) {
  const Case cases[] = {
      {"a dictionary's values", binaryList({{0xD1, 1, 2}, {0x51, 'k'}, {0xA1, 3}, {0xA0}}), 3},
      {"an object shared by two arrays", binaryList({{0xA2, 1, 1}, {0xA1, 2}, {0xA0}}), 3},
      {"a set", binaryList({{0xC1, 1}, {0xA0}}), 2},
      {"a single value", binaryList({{0x10, 7}}), 0},
      {"an array holding itself", binaryList({{0xA1, 0}}), std::nullopt},
      // 158 bytes that libplist would copy out into a thousand million values.
      {"arrays holding the next one twice, thirty deep", doublingArrays(30), std::nullopt},
      {"arrays holding the next one twice, four deep", doublingArrays(4), 4},
      {"a reference past the objects", binaryList({{0xA1, 5}}), std::nullopt},
  };
  for (const Case& c : cases) expectAgreement(c);
}

TEST(PropertyListNestingTest, TheLimitIsTheDeepestLevelLet) {
  for (auto format : {PropertyListFormat::xml, PropertyListFormat::binary}) {
    EXPECT_EQ(propertyListNesting(testing::nestedArrays(3, format), 3), 3);
    EXPECT_EQ(propertyListNesting(testing::nestedArrays(4, format), 3), std::nullopt);
  }
}

}  // namespace
}  // namespace platform
