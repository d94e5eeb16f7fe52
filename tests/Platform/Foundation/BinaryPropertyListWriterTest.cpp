/*
 * Checks the binary property list writer by reading its output back through a separate decoder, so
 * that an error in the writer cannot hide behind a matching one in a reader of its own. Further
 * tests cover text that cannot be encoded and the form that streams to a sink, which must produce
 * the same bytes as the in-memory form and stop when the sink refuses a piece.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "Platform/Foundation/BinaryPropertyListWriter.h"
#include "Platform/Foundation/PropertyListSerialization.h"

namespace platform {
namespace {

// What libplist reads back from the writer's bytes.
std::optional<PlistValue> readBack(const PlistValue& value) {
  const std::optional<Bytes> bytes = writeBinaryPropertyList(value);
  // Failing to write and failing to read both give an empty result, which equals no value, so
  // either one shows up as a mismatch in the caller.
  if (!bytes) return std::nullopt;
  Result<PlistValue> read = PropertyListSerialization::decode(*bytes);
  if (!read) return std::nullopt;
  return std::move(read).value();
}

PlistArray manyNumbers(int count) {
  PlistArray numbers;
  for (int i = 0; i < count; ++i) numbers.push_back(i);
  return numbers;
}

// Each case crosses one of the form's size steps: counts past the marker's 14, references and
// offsets past one and two bytes, integers of every width, text outside ASCII and the BMP.
TEST(BinaryPropertyListWriterTest, WhatItWritesReadsBackThroughLibplist) {
  struct Case {
    const char* name;
    PlistValue value;
  };
  // For example, 300 distinct numbers make more objects than one byte can index, and 70000 more
  // than two bytes can. The two long strings take over five million bytes, so offsets behind them
  // exceed 65535.
  const Case cases[] = {
      {"empty containers", PlistDictionary{{"array", PlistArray{}}, {"dictionary", PlistDictionary{}}, {"", ""}}},
      {"counts of 14 and 15", PlistArray{std::string(14, 'a'), std::string(15, 'b'), Bytes(15, 7), manyNumbers(15)}},
      {"integers of every width",
       PlistArray{0, 255, 256, 65535, 65536, std::int64_t{0xFFFFFFFF}, std::int64_t{0x100000000}, -1,
                  std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}},
      {"reals and flags", PlistArray{0.1, -2.5e300, 0.0, true, false}},
      {"text beyond ASCII", PlistDictionary{{"한국어 ✓", "이벤트 🚀 \u00e9"}, {"ascii", "plain"}}},
      {"references past one byte", manyNumbers(300)},
      {"references past two bytes", manyNumbers(70000)},
      {"offsets past two bytes", PlistArray{std::string(70000, 'x'), std::string(5'000'000, 'y'), 1}},
      {"nested", PlistDictionary{{"a", PlistArray{PlistDictionary{{"b", PlistArray{1, "c"}}}}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readBack(c.value), c.value) << c.name;
  }
}

TEST(BinaryPropertyListWriterTest, TextThatIsNotUtf8CannotBeWritten) {
  // Byte 0xFF occurs nowhere in UTF-8, and C0 AF is an overlong form that UTF-8 forbids. The three
  // calls cover a bad value, a bad key, and a bad value with a sink that accepts everything.
  EXPECT_FALSE(writeBinaryPropertyList(PlistValue(PlistDictionary{{"k", std::string("\xff\xfe")}})));
  EXPECT_FALSE(writeBinaryPropertyList(PlistDictionary{{std::string("\xc0\xaf"), 1}}));
  EXPECT_FALSE(writeBinaryPropertyList(PlistDictionary{{"k", std::string("\xff")}}, [](auto) { return true; }));
}

// The user defaults as the SDK fills them: a long backlog text, a large cached app info, small values.
TEST(BinaryPropertyListWriterTest, ASinkGetsTheSameBytesInPiecesWithLargeValuesStraightFromThem) {
  const std::string backlog(300'000, 'b');
  const Bytes cache(200'000, 0x5A);
  const PlistDictionary defaults{{"kivo_saved_ad_events", backlog},
                                 {"ovt.wymc.LcDbeb", cache},
                                 {"many", manyNumbers(20000)},
                                 {"한국어", "이벤트 🚀"}};
  const std::uint8_t* storedBacklog = nullptr;
  // Finds where the dictionary keeps its own copy of the text; the address of the local backlog
  // would not do. The visitor is compiled for every kind of value, so the string access sits
  // behind a compile-time check.
  defaults.at("kivo_saved_ad_events").visit([&](const auto& value) {
    if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
      storedBacklog = reinterpret_cast<const std::uint8_t*>(value.data());
    }
  });
  Bytes streamed;
  std::vector<std::size_t> pieces;
  bool valueHandedStraight = false;
  ASSERT_TRUE(writeBinaryPropertyList(defaults, [&](std::span<const std::uint8_t> piece) {
    // A piece that starts at the stored text's address was handed over without being copied into a
    // buffer first.
    valueHandedStraight = valueHandedStraight || piece.data() == storedBacklog;
    pieces.push_back(piece.size());
    streamed.insert(streamed.end(), piece.begin(), piece.end());
    return true;
  }));
  EXPECT_EQ(streamed, writeBinaryPropertyList(defaults));
  EXPECT_TRUE(valueHandedStraight);
  EXPECT_GT(pieces.size(), 3u);

  int calls = 0;
  // Accepts the first piece and refuses the second, since 2 < 2 is false; the refusal must make
  // the whole write fail.
  EXPECT_FALSE(writeBinaryPropertyList(defaults, [&](auto) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);  // nothing more after the refusal
}

}  // namespace
}  // namespace platform
