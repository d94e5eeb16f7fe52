/*
 * Checks the chained set() calls of JsonObjectWriter for each kind of value, and that a record
 * written with encodeJson decodes back to equal values.
 */
#include <gtest/gtest.h>

#include "JsonTestRecords.h"
#include "Platform/Json/JsonCoding.h"
#include "Platform/Json/JsonObjectWriter.h"

namespace platform {
namespace {

using testing_records::Color;
using testing_records::Inner;
using testing_records::One;

TEST(JsonObjectWriterTest, WritesEveryReadableKind) {
  // Keys are written in the order they are set, also within the map, where z stays ahead of y. The
  // empty optional leaves no key at all, not a null.
  Json written = JsonObjectWriter()
                     .set("text", std::string("a"))
                     .set("literal", "b")
                     .set("number", 0.5)
                     .set("integer", std::int64_t{-3})
                     .set("flag", true)
                     .set("color", Color::darkBlue)
                     .set("inner", Inner{"p", "n"})
                     .set("list", std::vector<Inner>{{"x", std::nullopt}})
                     .set("map", JsonMembers<double>{{"z", 1}, {"y", 2}})
                     .set("absent", std::optional<double>())
                     .set("present", std::optional<double>(2.5))
                     .take();
  // The map holds doubles, so 1 is written as 1.0, while the integer -3 has no decimal point.
  EXPECT_EQ(stringOf(*writeJson(written)),
            R"({"text":"a","literal":"b","number":0.5,"integer":-3,"flag":true,"color":"dark_blue",)"
            R"("inner":{"phase":"p","note":"n"},"list":[{"phase":"x"}],"map":{"z":1.0,"y":2.0},"present":2.5})");
}

TEST(JsonObjectWriterTest, EncodedRecordsDecodeBack) {
  One<std::vector<Inner>> record{{{"a", "b"}, {"c", std::nullopt}}};
  Result<Bytes> bytes = encodeJson(record);
  ASSERT_TRUE(bytes);
  // The second Inner has no note, and none of the strings contains "null", so finding it would
  // mean that an absent member was written.
  EXPECT_EQ(stringOf(*bytes).find("null"), std::string::npos);
  Result<One<std::vector<Inner>>> decoded = decodeJson<One<std::vector<Inner>>>(*bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->v, record.v);
}

}  // namespace
}  // namespace platform
