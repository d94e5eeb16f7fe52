/*
 * Checks records whose JSON form is described by one constexpr JsonFields table of keys and member
 * pointers. The same table serves reading, writing to a Json value and writing text directly, and
 * each record's fromJson, toJson and appendJsonText just forward to it. Sample tries the lenient,
 * readFirst and readOnly options; Everything nests a Sample among the other kinds of member. The
 * tests hold the two ways of writing to the same bytes and the same errors.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "JsonTestRecords.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonCoding.h"
#include "Platform/Json/JsonFields.h"

namespace platform {
namespace {

struct Sample {
  std::string name;
  std::optional<double> weight;
  // A lenient read that finds nothing usable leaves this 30 in place.
  double interval = 30;
  std::int64_t order = 0;
  std::optional<bool> cached;

  bool operator==(const Sample&) const = default;

  static Sample fromJson(JsonObjectReader& reader);
  Json toJson() const;
  bool appendJsonText(std::string& out) const;
};

// The order here is the order of writing. `order` is read ahead of `name` but still written after
// `interval`, and `cached` is read but never written.
constexpr JsonFields kSampleFields{
    JsonField("name", &Sample::name),
    JsonField("weight", &Sample::weight),
    JsonField("interval", &Sample::interval).lenient(),
    JsonField("order", &Sample::order).readFirst(),
    JsonField("cached", &Sample::cached).lenient().readOnly(),
};

Sample Sample::fromJson(JsonObjectReader& reader) { return kSampleFields.read(reader); }
Json Sample::toJson() const { return kSampleFields.write(*this); }
bool Sample::appendJsonText(std::string& out) const { return kSampleFields.writeText(*this, out); }

Result<Sample> decode(const std::string& text) { return decodeJson<Sample>(bytesOf(text)); }

TEST(JsonFieldsTest, WritesInTableOrderWithoutAbsentOrReadOnlyKeys) {
  // Two keys are left out for different reasons: weight because it is empty, cached because it is
  // read-only even though it holds true.
  const Sample sample{"a", std::nullopt, 12.5, 3, true};
  EXPECT_EQ(stringOf(*encodeJson(sample)), R"({"name":"a","interval":12.5,"order":3})");

  // The keys come in another order than the table's, and cached is read here although it is not
  // written.
  Result<Sample> decoded = decode(R"({"order": 3, "cached": true, "interval": 12.5, "name": "a", "weight": 2})");
  ASSERT_TRUE(decoded) << decoded.error()->localizedDescription();
  EXPECT_EQ(*decoded, (Sample{"a", 2.0, 12.5, 3, true}));
}

TEST(JsonFieldsTest, LenientKeysKeepTheFreshValueAndFailNothing) {
  for (const char* value : {"null", R"("12")", "{}", "[1]", "true"}) {
    const std::string member = value;
    Result<Sample> decoded =
        decode(R"({"name": "n", "order": 1, "interval": )" + member + R"(, "cached": )" + member + "}");
    ASSERT_TRUE(decoded) << value << ": " << decoded.error()->localizedDescription();
    EXPECT_EQ(decoded->interval, 30.0) << value;
    // Only `true` fits a bool, so that round sets cached while interval still keeps its 30. The
    // other four values leave both untouched.
    EXPECT_EQ(decoded->cached, value == std::string("true") ? std::optional(true) : std::nullopt) << value;
  }
  // weight is not lenient, but as an optional it may be missing as well.
  Result<Sample> missing = decode(R"({"name": "n", "order": 1})");
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, (Sample{"n", std::nullopt, 30.0, 1, std::nullopt}));
}

TEST(JsonFieldsTest, AReadFirstKeyFailsAheadOfTheKeysListedBeforeIt) {
  // Both keys are wrong: name is a number and order is missing. Although name is listed first, the
  // error is about order; with order present, the next case gets the error about name.
  Result<Sample> bothWrong = decode(R"({"name": 5})");
  ASSERT_FALSE(bothWrong);
  EXPECT_EQ(bothWrong.error()->localizedDescription(), R"(keyNotFound: No value associated with key "order".)");

  Result<Sample> nameWrong = decode(R"({"name": 5, "order": 1})");
  ASSERT_FALSE(nameWrong);
  EXPECT_EQ(
      nameWrong.error()->localizedDescription(),
      R"(typeMismatch: Expected to decode String for key "name" but found a number instead. (coding path: name))");
}

using testing_records::Color;
using testing_records::Inner;

// A member of every kind a table writes; Sample writes its own text, Inner only its Json value.
struct Everything {
  std::string text;
  double number = 0;
  std::int64_t integer = 0;
  bool flag = false;
  Decimal money;
  Color color = Color::red;
  std::optional<std::string> absent;
  Sample sample;
  std::vector<Inner> inners;
  std::vector<double> numbers;
  JsonMembers<std::int64_t> members;

  static Everything fromJson(JsonObjectReader& reader);
  Json toJson() const;
  bool appendJsonText(std::string& out) const;
};

constexpr JsonFields kEverythingFields{
    JsonField("text", &Everything::text),       JsonField("number", &Everything::number),
    JsonField("integer", &Everything::integer), JsonField("flag", &Everything::flag),
    JsonField("money", &Everything::money),     JsonField("color", &Everything::color),
    JsonField("absent", &Everything::absent),   JsonField("sample", &Everything::sample),
    JsonField("inners", &Everything::inners),   JsonField("numbers", &Everything::numbers),
    JsonField("members", &Everything::members),
};

Everything Everything::fromJson(JsonObjectReader& reader) { return kEverythingFields.read(reader); }
Json Everything::toJson() const { return kEverythingFields.write(*this); }
bool Everything::appendJsonText(std::string& out) const { return kEverythingFields.writeText(*this, out); }

// What writeJson() makes of the record's Json value.
std::string viaJsonValue(const Everything& record) { return stringOf(*writeJson(record.toJson())); }

TEST(JsonFieldsTest, WrittenTextIsTheJsonValueWrittenOutToTheByte) {
  // Values where two writers could easily differ: quotes, a backslash, a newline and text outside
  // ASCII; -9007199254740993, which is -(2^53 + 1) and would end in 2 after passing through a
  // double; negative zero; and the smallest and largest positive doubles, 5e-324 and
  // 1.7976931348623157e308.
  Everything full{"이벤트 \"q\" \\ \n ❌",
                  0.1,
                  -9007199254740993,
                  true,
                  *Decimal::fromString("0.3"),
                  Color::darkBlue,
                  std::nullopt,
                  Sample{"a", 2.5, 1e21, 7, true},
                  {{"p", "n"}, {"q", std::nullopt}},
                  {30, -0.0, 1e-7, 123456789.125, 5e-324, 1.7976931348623157e308},
                  {{"x", 1}, {"y", -2}}};
  for (const Everything& record : {Everything{}, full}) {
    // The text starts non-empty to show that the record is appended and what stood there stays.
    std::string text = "kept:";
    ASSERT_TRUE(record.appendJsonText(text));
    EXPECT_EQ(text, "kept:" + viaJsonValue(record));
    EXPECT_EQ(stringOf(*encodeJson(record)), viaJsonValue(record));
    Result<Everything> again = decodeJson<Everything>(*encodeJson(record));
    ASSERT_TRUE(again) << again.error()->localizedDescription();
    // Compares Json values, not members: the Sample's read-only cached is true in `full` but is
    // not written, so it comes back empty.
    EXPECT_EQ(again->toJson(), record.toJson());
  }
}

TEST(JsonFieldsTest, TextThatCannotBeWrittenLeavesTheOutputAndGivesTheJsonValuesError) {
  Everything nonFinite;
  // The infinity comes after other members and after a valid 1, so the failure shows up only when
  // part of the record could already be in the output; that part must not stay there.
  nonFinite.numbers = {1, std::numeric_limits<double>::infinity()};
  Everything notUtf8;
  // The byte 0xFF occurs in no valid UTF-8. It sits in the nested Sample, so the failure has to
  // pass from the inner record's own text writer to the outer one.
  notUtf8.sample.name = "\xff";
  for (const Everything& record : {nonFinite, notUtf8}) {
    std::string text = "kept";
    EXPECT_FALSE(record.appendJsonText(text));
    EXPECT_EQ(text, "kept");
    Result<Bytes> encoded = encodeJson(record);
    ASSERT_FALSE(encoded);
    EXPECT_EQ(encoded.error()->localizedDescription(), writeJson(record.toJson()).error()->localizedDescription());
  }
}

}  // namespace
}  // namespace platform
