/*
 * Checks how typed records are read from JSON, both through decodeJson on whole texts and through
 * a JsonObjectReader used directly. The failure table pairs an input with the kind and the exact
 * description of the DecodingError it must give. The remaining tests cover successful reads,
 * lenient reads and failures that a record reports itself. A reader keeps its first failure and
 * returns default values from then on, so a fromJson can read member after member without checking
 * each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "JsonTestRecords.h"
#include "Platform/Json/JsonCoding.h"
#include "Platform/Json/JsonObjectReader.h"

namespace platform {
namespace {

using testing_records::Color;
using testing_records::Inner;
using testing_records::One;

template <class T>
Result<T> decode(const std::string& text) {
  return decodeJson<T>(bytesOf(text));
}

// Decodes `text` as a T when the case runs; the error, or null when it decoded.
template <class T>
std::function<ErrorPtr()> failureOf(std::string text) {
  // The text is captured by value because the case runs long after the table was built. The
  // returned function no longer shows T, so cases for different record types fit in one table.
  return [text] {
    Result<T> decoded = decode<T>(text);
    return decoded ? nullptr : decoded.error();
  };
}

struct FailureCase {
  const char* name;
  std::function<ErrorPtr()> decode;
  DecodingError::Kind kind;
  std::string description;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name; without it, it
  // would dump the bytes of the struct.
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class DecodingFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(DecodingFailureTest, NamesTheProblem) {
  ErrorPtr error = GetParam().decode();
  // A null error means that the input decoded after all, hence the message.
  ASSERT_TRUE(error) << "decoded";
  auto decodingError = errorAs<DecodingError>(error);
  ASSERT_TRUE(decodingError);
  EXPECT_EQ(decodingError->kind(), GetParam().kind);
  EXPECT_EQ(error->localizedDescription(), GetParam().description);
}

using Kind = DecodingError::Kind;

// A missing key is not part of the coding path: at the top level no path is given, and for the
// second array element it is v[1], the object that lacks the key. For Int64, a fraction is a
// typeMismatch, while a whole number out of range is dataCorrupted; 9223372036854775808 is 2^63,
// one more than the largest value. In the malformed text, column 10 is the closing brace, found
// where the "e" of true should be.
INSTANTIATE_TEST_SUITE_P(
    Values, DecodingFailureTest,
    testing::Values(
        FailureCase{"MissingKey", failureOf<One<std::string>>(R"({"w": "x"})"), Kind::keyNotFound,
                    R"(keyNotFound: No value associated with key "v".)"},
        FailureCase{"NullRequired", failureOf<One<std::string>>(R"({"v": null})"), Kind::valueNotFound,
                    R"(valueNotFound: Expected String value for key "v" but found null instead. (coding path: v))"},
        FailureCase{
            "NumberForText", failureOf<One<std::string>>(R"({"v": 1})"), Kind::typeMismatch,
            R"(typeMismatch: Expected to decode String for key "v" but found a number instead. (coding path: v))"},
        FailureCase{
            "TextForNumber", failureOf<One<double>>(R"({"v": "60"})"), Kind::typeMismatch,
            R"(typeMismatch: Expected to decode Double for key "v" but found a string instead. (coding path: v))"},
        FailureCase{
            "NumberForBool", failureOf<One<bool>>(R"({"v": 1})"), Kind::typeMismatch,
            R"(typeMismatch: Expected to decode Bool for key "v" but found a number instead. (coding path: v))"},
        FailureCase{"ArrayAtTop", failureOf<One<bool>>("[]"), Kind::typeMismatch,
                    "typeMismatch: Expected to decode Dictionary<String, Any> but found an array instead."},
        FailureCase{
            "FractionForInteger", failureOf<One<std::int64_t>>(R"({"v": 1.5})"), Kind::typeMismatch,
            R"(typeMismatch: Expected to decode Int64 for key "v" but found a number with a fraction instead. (coding path: v))"},
        FailureCase{"IntegerBeyondInt64", failureOf<One<std::int64_t>>(R"({"v": 9223372036854775808})"),
                    Kind::dataCorrupted,
                    "dataCorrupted: Parsed JSON number 9223372036854775808 does not fit in Int64. (coding path: v)"},
        FailureCase{"IntegralDoubleBeyondInt64", failureOf<One<std::int64_t>>(R"({"v": 1e19})"), Kind::dataCorrupted,
                    "dataCorrupted: Parsed JSON number 1e+19 does not fit in Int64. (coding path: v)"},
        FailureCase{"UnknownRawValue", failureOf<One<Color>>(R"({"v": "Red"})"), Kind::dataCorrupted,
                    "dataCorrupted: Cannot initialize Color from invalid String value Red (coding path: v)"},
        FailureCase{"NestedMissingKey", failureOf<One<std::vector<Inner>>>(R"({"v": [{"phase": "a"}, {"note": "b"}]})"),
                    Kind::keyNotFound, R"(keyNotFound: No value associated with key "phase". (coding path: v[1]))"},
        FailureCase{"ArrayElementOfWrongType", failureOf<One<std::vector<Inner>>>(R"({"v": [{"phase": "a"}, 7]})"),
                    Kind::typeMismatch,
                    "typeMismatch: Expected to decode Dictionary<String, Any> at index 1 but found a number instead. "
                    "(coding path: v[1])"},
        FailureCase{
            "MemberOfWrongType", failureOf<One<JsonMembers<double>>>(R"({"v": {"a": 1, "b": "x"}})"),
            Kind::typeMismatch,
            R"(typeMismatch: Expected to decode Double for key "b" but found a string instead. (coding path: v.b))"},
        FailureCase{
            "OptionalOfWrongType", failureOf<One<Inner>>(R"({"v": {"phase": "a", "note": false}})"), Kind::typeMismatch,
            R"(typeMismatch: Expected to decode String for key "note" but found a bool instead. (coding path: v.note))"},
        FailureCase{"MalformedJson", failureOf<One<bool>>(R"({"v": tru})"), Kind::dataCorrupted,
                    "dataCorrupted: The given data was not valid JSON. parse error at line 1, column 10: syntax error "
                    "while parsing value - invalid literal"}),
    [](const auto& info) { return info.param.name; });

TEST(JsonObjectReaderTest, NumbersReadAsTheirTypeAllows) {
  EXPECT_EQ(decode<One<double>>(R"({"v": 45})")->v, 45.0);
  EXPECT_EQ(decode<One<double>>(R"({"v": -1e-3})")->v, -0.001);
  // A whole number written with a decimal point is accepted; only a real fraction such as 1.5
  // fails.
  EXPECT_EQ(decode<One<std::int64_t>>(R"({"v": 2.0})")->v, 2);
  EXPECT_EQ(decode<One<std::int64_t>>(R"({"v": -9223372036854775808})")->v, INT64_MIN);
  // The largest Int64 is 2^63 - 1, which a double would round up to 2^63, so the exact result
  // shows that the integer does not pass through a double.
  EXPECT_EQ(decode<One<std::int64_t>>(R"({"v": 9223372036854775807})")->v, INT64_MAX);
  EXPECT_EQ(decode<One<Color>>(R"({"v": "dark_blue"})")->v, Color::darkBlue);
}

TEST(JsonObjectReaderTest, MissingOrNullOptionalIsAbsentAndUnknownKeysAreIgnored) {
  // A missing key, an explicit null and an unknown key beside it all give the same record.
  for (const char* text :
       {R"({"phase": "a"})", R"({"phase": "a", "note": null})", R"({"phase": "a", "extra": {"deep": [1, 2]}})"}) {
    Result<Inner> inner = decode<Inner>(text);
    ASSERT_TRUE(inner) << text;
    EXPECT_EQ(*inner, (Inner{"a", std::nullopt})) << text;
  }
}

TEST(JsonObjectReaderTest, MembersKeepDocumentOrder) {
  Result<One<JsonMembers<double>>> decoded = decode<One<JsonMembers<double>>>(R"({"v": {"b": 1, "a": 2, "c": 3}})");
  ASSERT_TRUE(decoded);
  // Not sorted by key: b stays ahead of a, as in the text.
  EXPECT_EQ(decoded->v, (JsonMembers<double>{{"b", 1}, {"a", 2}, {"c", 3}}));
}

TEST(JsonObjectReaderTest, FirstFailureSticksAcrossNestedReaders) {
  // Each member is wrong: inner lacks its required phase and has a number as its note, and name is
  // no string.
  Json json = Json::parse(R"({"inner": {"note": 3}, "name": 5})");
  JsonObjectReader reader(json);
  // The failed read returns a default Inner, and the calls below go on with the same reader.
  EXPECT_EQ(reader.require<Inner>("inner"), Inner{});
  EXPECT_EQ(reader.require<std::string>("name"), "");
  // Comes after the first failure and must not replace it.
  reader.failCorrupted("name", "later");
  ASSERT_TRUE(reader.failed());
  // The path ends at inner, the object that lacks phase, and the kind is keyNotFound. A later
  // failure taking over would have changed the path to name.
  EXPECT_EQ(describe(errorAs<DecodingError>(reader.error())->codingPath()), "inner");
  EXPECT_EQ(errorAs<DecodingError>(reader.error())->kind(), DecodingError::Kind::keyNotFound);
}

TEST(JsonObjectReaderTest, LenientReadsNeverFail) {
  Json json = Json::parse(R"({"text": "60", "number": 45, "null": null, "inner": {}})");
  JsonObjectReader reader(json);
  // Text is not converted: "60" reads as absent, not as 60.
  EXPECT_EQ(reader.lenient<double>("text"), std::nullopt);
  EXPECT_EQ(reader.lenient<double>("number"), 45.0);
  EXPECT_EQ(reader.lenient<double>("null"), std::nullopt);
  EXPECT_EQ(reader.lenient<double>("missing"), std::nullopt);
  // The value is an object but lacks phase. That failure stays within the lenient read, so the
  // outer reader has not failed below.
  EXPECT_EQ(reader.lenient<Inner>("inner"), std::nullopt);
  EXPECT_FALSE(reader.failed());
}

TEST(JsonObjectReaderTest, FailCorruptedReportsAtTheKey) {
  Json json = Json::parse(R"({"outer": {"type": "bogus"}})");
  JsonObjectReader reader(json);
  struct Typed {
    static Typed fromJson(JsonObjectReader& nested) {
      // The argument is evaluated first, so type is read before the failure is reported. If type
      // were missing or no string, that failure would come first and stick. The nested reader
      // knows only its own key; the reported path outer.type shows that the outer key is put in
      // front.
      nested.failCorrupted("type", "Unknown kind: " + nested.require<std::string>("type"));
      return {};
    }
  };
  reader.require<Typed>("outer");
  ASSERT_TRUE(reader.failed());
  EXPECT_EQ(reader.error()->localizedDescription(), "dataCorrupted: Unknown kind: bogus (coding path: outer.type)");
}

TEST(JsonObjectReaderTest, FailUnknownKeysNamesTheFirstStranger) {
  Json json = Json::parse(R"({"name": "a", "nmae": "b", "other": 1})");
  JsonObjectReader reader(json);
  // The list may be in any order. As every key is known, no failure is recorded and the same
  // reader can be used for the second check.
  reader.failUnknownKeys({"name", "other", "nmae"});
  EXPECT_FALSE(reader.failed());
  // name passes, so nmae is the first key in the text that is not listed; the error carries it in
  // both the message and the path.
  reader.failUnknownKeys({"name", "other"});
  ASSERT_TRUE(reader.failed());
  EXPECT_EQ(reader.error()->localizedDescription(), "dataCorrupted: Unknown key \"nmae\". (coding path: nmae)");
}

}  // namespace
}  // namespace platform
