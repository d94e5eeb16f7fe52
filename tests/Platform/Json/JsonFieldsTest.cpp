#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Json/JsonCoding.h"
#include "Platform/Json/JsonFields.h"

namespace platform {
namespace {

struct Sample {
  std::string name;
  std::optional<double> weight;
  double interval = 30;
  std::int64_t order = 0;
  std::optional<bool> cached;

  bool operator==(const Sample&) const = default;

  static Sample fromJson(JsonObjectReader& reader);
  Json toJson() const;
};

constexpr JsonFields kSampleFields{
    JsonField("name", &Sample::name),
    JsonField("weight", &Sample::weight),
    JsonField("interval", &Sample::interval).lenient(),
    JsonField("order", &Sample::order).readFirst(),
    JsonField("cached", &Sample::cached).lenient().readOnly(),
};

Sample Sample::fromJson(JsonObjectReader& reader) { return kSampleFields.read(reader); }
Json Sample::toJson() const { return kSampleFields.write(*this); }

Result<Sample> decode(const std::string& text) { return decodeJson<Sample>(bytesOf(text)); }

TEST(JsonFieldsTest, WritesInTableOrderWithoutAbsentOrReadOnlyKeys) {
  const Sample sample{"a", std::nullopt, 12.5, 3, true};
  EXPECT_EQ(stringOf(*encodeJson(sample)), R"({"name":"a","interval":12.5,"order":3})");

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
    EXPECT_EQ(decoded->cached, value == std::string("true") ? std::optional(true) : std::nullopt) << value;
  }
  Result<Sample> missing = decode(R"({"name": "n", "order": 1})");
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, (Sample{"n", std::nullopt, 30.0, 1, std::nullopt}));
}

TEST(JsonFieldsTest, AReadFirstKeyFailsAheadOfTheKeysListedBeforeIt) {
  Result<Sample> bothWrong = decode(R"({"name": 5})");
  ASSERT_FALSE(bothWrong);
  EXPECT_EQ(bothWrong.error()->localizedDescription(), R"(keyNotFound: No value associated with key "order".)");

  Result<Sample> nameWrong = decode(R"({"name": 5, "order": 1})");
  ASSERT_FALSE(nameWrong);
  EXPECT_EQ(
      nameWrong.error()->localizedDescription(),
      R"(typeMismatch: Expected to decode String for key "name" but found a number instead. (coding path: name))");
}

}  // namespace
}  // namespace platform
