/*
 * Checks parseJson and writeJson: which texts and values are refused, with which error, and what
 * the written text looks like. It also covers parsing with a JsonElementStream, which receives the
 * elements of one chosen array while the returned document keeps that array empty. StreamLog
 * records the stream's calls in order, so that a test can compare them with the document that is
 * left. A streamed parse must fail with the same message as a plain parse of the same text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonSerialization.h"

namespace platform {
namespace {

struct MalformedCase {
  const char* name;
  std::string text;
  friend void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }
};

class MalformedJsonTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedJsonTest, FailsAsCorruptData) {
  Result<Json> parsed = parseJson(bytesOf(GetParam().text));
  ASSERT_FALSE(parsed);
  auto error = errorAs<DecodingError>(parsed.error());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind(), DecodingError::Kind::dataCorrupted);
  // The text itself is at fault, not a value at some key, so there is no path to report.
  EXPECT_TRUE(error->codingPath().empty());
  EXPECT_EQ(error->domain(), "NSCocoaErrorDomain");
  EXPECT_EQ(error->errorCode(), 4864);
  EXPECT_TRUE(error->localizedDescription().starts_with("dataCorrupted: The given data was not valid JSON."))
      << error->localizedDescription();
}

INSTANTIATE_TEST_SUITE_P(Inputs, MalformedJsonTest,
                         testing::Values(MalformedCase{"Empty", ""}, MalformedCase{"Truncated", R"({"a": 1)"},
                                         MalformedCase{"TrailingComma", R"({"a": 1,})"},
                                         MalformedCase{"TrailingText", R"({"a": 1} x)"},
                                         MalformedCase{"SingleQuotes", "{'a': 1}"},
                                         MalformedCase{"NaNLiteral", R"({"a": NaN})"},
                                         MalformedCase{"NumberBeyondDouble", R"({"a": 1e400})"},
                                         MalformedCase{"NegativeNumberBeyondDouble", R"([-1e400])"},
                                         MalformedCase{"InvalidByteOutsideText", "{\"a\": 1}\xff"},
                                         MalformedCase{"InvalidUtf8InText", "{\"a\": \"\xc3\x28\"}"},
                                         MalformedCase{"OverlongUtf8InText", "{\"a\": \"\xc0\xaf\"}"},
                                         MalformedCase{"Latin1Text", "{\"caf\xe9\": 1}"},
                                         MalformedCase{"LoneSurrogateEscape", R"({"a": "\ud800"})"}),
                         [](const auto& info) { return info.param.name; });

// nested(2) gives "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonSerializationTest, NestingIsLimited) {
  // The limit is inclusive: a text at exactly this depth parses, and one level more fails.
  EXPECT_TRUE(parseJson(nested(kMaxJsonNestingDepth)));
  EXPECT_FALSE(parseJson(nested(kMaxJsonNestingDepth + 1)));
  // Never closed and far beyond the limit: this has to come back as an error, not exhaust the
  // stack.
  EXPECT_FALSE(parseJson(std::string(100000, '[')));
}

TEST(JsonSerializationTest, ReadsUtf8TextAndKeepsMemberOrder) {
  // The first three bytes are the UTF-8 byte order mark, which is skipped. Key b stands before a
  // to show that members are not sorted.
  Result<Json> parsed =
      parseJson(bytesOf("\xef\xbb\xbf{\"b\": \"\xea\xb4\x91\xea\xb3\xa0 \xf0\x9f\x9a\x80\", \"a\": 3}"));
  ASSERT_TRUE(parsed) << parsed.error()->localizedDescription();
  EXPECT_EQ(parsed->begin().key(), "b");
  EXPECT_EQ((*parsed)["b"], "광고 🚀");
}

TEST(JsonSerializationTest, WritesCompactTextInInsertionOrder) {
  Json value = Json::object();
  value["b"] = 1;
  value["a"] = Json::array({true, nullptr, "x"});
  value["c"] = 0.3;
  value["d"] = -1.5e-7;
  Result<Bytes> written = writeJson(value);
  ASSERT_TRUE(written);
  // The exponent is written with at least two digits, so -1.5e-7 becomes -1.5e-07; parsing that
  // text gives an equal value again.
  EXPECT_EQ(stringOf(*written), R"({"b":1,"a":[true,null,"x"],"c":0.3,"d":-1.5e-07})");
  EXPECT_EQ(*parseJson(*written), value);
}

struct NonFiniteCase {
  const char* name;
  double number;
  const char* description;
  friend void PrintTo(const NonFiniteCase& c, std::ostream* os) { *os << c.name; }
};

class NonFiniteNumberTest : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(NonFiniteNumberTest, FailsTheWholeEncoding) {
  // The bad number sits in an object at index 1, after valid values, which gives the path a[1].x.
  // The valid part is not returned: the whole result is an error.
  Json value = {{"ok", 1.0}, {"a", Json::array({0.5, Json{{"x", GetParam().number}}})}};
  Result<Bytes> written = writeJson(value);
  ASSERT_FALSE(written);
  auto error = errorAs<EncodingError>(written.error());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->errorCode(), 4866);
  EXPECT_EQ(describe(error->codingPath()), "a[1].x");
  EXPECT_EQ(error->localizedDescription(), std::string("invalidValue: Unable to encode ") + GetParam().description +
                                               " directly in JSON. (coding path: a[1].x)");
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, NonFiniteNumberTest,
    testing::Values(NonFiniteCase{"NaN", std::nan(""), "Double.nan"},
                    NonFiniteCase{"Infinity", std::numeric_limits<double>::infinity(), "Double.infinity"},
                    NonFiniteCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-Double.infinity"}),
    [](const auto& info) { return info.param.name; });

TEST(JsonSerializationTest, TextThatIsNotUtf8CannotBeWritten) {
  Json value = {{"a", std::string("\xff")}};
  Result<Bytes> written = writeJson(value);
  ASSERT_FALSE(written);
  EXPECT_TRUE(errorAs<EncodingError>(written.error()));
}

// What a stream was handed: "begin" for each start of its array, then each element's text.
struct StreamLog {
  std::vector<std::string> seen;
  JsonElementStream stream;

  // The callbacks hold `this`, so a StreamLog must stay where it was built; a copy's callbacks
  // would still write to the first one. A key selects the array under that member of the top-level
  // object, and nullopt selects the top-level array itself.
  explicit StreamLog(std::optional<std::string> key) {
    stream.key = std::move(key);
    stream.begin = [this] { seen.push_back("begin"); };
    stream.element = [this](Json&& element) { seen.push_back(element.dump()); };
  }
};

TEST(JsonSerializationTest, StreamsTheElementsOfOneMemberArrayAndKeepsItEmpty) {
  StreamLog log("units");
  Result<Json> parsed = parseJson(bytesOf(R"({"first": [1], "units": [1, "two", {"a": [3, {"b": null}]}, [], {}],
      "nested": {"units": [4]}, "last": true})"),
                                  log.stream);
  ASSERT_TRUE(parsed) << parsed.error()->localizedDescription();
  // Only the member of the top-level object is streamed. The array of the same name inside nested
  // stays in the document, while the streamed one remains as an empty array.
  EXPECT_EQ(parsed->dump(), R"({"first":[1],"units":[],"nested":{"units":[4]},"last":true})");
  // One call for each direct element, handed over complete: the array and the object within the
  // third element cause no calls of their own.
  EXPECT_EQ(log.seen, (std::vector<std::string>{"begin", "1", R"("two")", R"({"a":[3,{"b":null}]})", "[]", "{}"}));
}

TEST(JsonSerializationTest, StreamsEveryArrayOfARepeatedKeyAndTheTopLevelArray) {
  StreamLog repeated("units");
  // The key occurs three times. Both arrays cause a "begin", even the empty one, while the object
  // between them causes no call. A receiver can thus start over at each "begin".
  ASSERT_TRUE(parseJson(bytesOf(R"({"units": [1], "units": {"not": "an array"}, "units": []})"), repeated.stream));
  EXPECT_EQ(repeated.seen, (std::vector<std::string>{"begin", "1", "begin"}));

  StreamLog topLevel(std::nullopt);
  Result<Json> parsed = parseJson(bytesOf(R"([{"a": 1}, [2]])"), topLevel.stream);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->dump(), "[]");
  EXPECT_EQ(topLevel.seen, (std::vector<std::string>{"begin", R"({"a":1})", "[2]"}));

  // Here the key belongs to an object within an array, not to the top-level object, so nothing is
  // streamed.
  StreamLog notThere("units");
  ASSERT_TRUE(parseJson(bytesOf(R"([{"units": [1]}])"), notThere.stream));
  EXPECT_TRUE(notThere.seen.empty());
}

TEST(JsonSerializationTest, StreamedDocumentsFailAsTheWholeDocumentDoes) {
  // The texts are cut short, end in a trailing comma, hold a byte that is not UTF-8, or nest too
  // deeply. In the last, the object and the units array add two levels to the maximum, so the
  // limit has to count levels outside the streamed element too.
  for (const std::string& text :
       {std::string(R"({"units": [1, 2)"), std::string(R"({"units": [1, 2], })"),
        std::string(R"({"units": [")") + "\xff" + R"("]})", R"({"units": [)" + nested(kMaxJsonNestingDepth) + "]}"}) {
    StreamLog log("units");
    Result<Json> streamed = parseJson(bytesOf(text), log.stream);
    Result<Json> whole = parseJson(bytesOf(text));
    ASSERT_FALSE(streamed) << text;
    ASSERT_FALSE(whole) << text;
    // Only the messages are compared; elements that reached the stream before the failure are not
    // looked at.
    EXPECT_EQ(streamed.error()->localizedDescription(), whole.error()->localizedDescription());
  }
}

}  // namespace
}  // namespace platform
