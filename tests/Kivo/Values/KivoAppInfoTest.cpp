/*
 * Checks how the init reply becomes app info and how that app info is cached as JSON and restored.
 * Most replies go through a helper that decodes them twice, once while reading and once from the
 * whole parsed document, and compares the outcomes. The fee rate and the units are required and a
 * fault in them fails the whole reply, while a bad refresh interval or configuration falls back
 * quietly. The fee rate stands once at the top of the JSON and is handed to each unit on decoding,
 * so the cache form need not repeat it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "Kivo/Values/Internal/KivoAppInfo.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/JsonCoding.h"
#include "Platform/Json/JsonSerialization.h"

namespace kivo {
namespace {

using platform::bytesOf;
using platform::Decimal;
using platform::DecodingError;
using platform::Json;
using platform::Result;

// The reply decoded as it is read, checked against the decoding of the whole parsed document: the
// same app info or the same error, for every reply below.
Result<KivoAppInfo> decode(const std::string& text) {
  // This is the reference result; the streamed one is what callers get back and examine further.
  Result<KivoAppInfo> whole = platform::decodeJson<KivoAppInfo>(bytesOf(text));
  Result<KivoAppInfo> streamed = KivoAppInfo::decode(bytesOf(text));
  EXPECT_EQ(streamed.ok(), whole.ok()) << text;
  if (streamed && whole) {
    EXPECT_EQ(*streamed, *whole) << text;
  } else if (!streamed && !whole) {
    // Errors are compared by their description, which includes the coding path where there is one,
    // so both ways must also agree on where the fault lies.
    EXPECT_EQ(streamed.error()->localizedDescription(), whole.error()->localizedDescription()) << text;
  }
  return streamed;
}

// Takes valid decimal text only, since the result is dereferenced unchecked.
Decimal decimal(const char* text) { return *Decimal::fromString(text); }

// A reply with one unit whose "refreshInterval" member is `interval` (left out when empty).
std::string replyWithInterval(const std::string& interval) {
  // The unit's closing brace is left off so that another member can be added; the return line
  // closes the unit, the array and the reply.
  std::string unit = R"({"kivoAdUnitId": "k", "mediationAdUnitId": "m", "name": "n", "type": "banner")";
  if (!interval.empty()) unit += R"(, "refreshInterval": )" + interval;
  return R"({"feeRate": 0.3, "adUnits": [)" + unit + "}]}";
}

TEST(KivoAppInfoTest, DecodesTheInitReply) {
  // The fee rate follows the units in the text, yet both units must receive it. The 0.9 inside the
  // first unit is ignored in favour of the reply's 0.3, and keys that are not known are skipped.
  Result<KivoAppInfo> info = decode(R"({
    "appName": "ignored",
    "adUnits": [
      {"kivoAdUnitId": "home_banner", "mediationAdUnitId": "ca-app-pub-1/1", "name": "Home", "type": "banner",
       "refreshInterval": 60, "feeRate": 0.9, "extra": [1]},
      {"kivoAdUnitId": "reward", "mediationAdUnitId": "ca-app-pub-1/2", "name": "", "type": "rewarded",
       "refreshInterval": 12.5}
    ],
    "feeRate": 0.3,
    "sdkConfig": {"enableMarkerCheckpoints": true, "other": 1}
  })");
  ASSERT_TRUE(info) << info.error()->localizedDescription();
  EXPECT_EQ(info->feeRate, decimal("0.3"));
  EXPECT_EQ(info->sdkConfig, SdkConfig{true});
  ASSERT_EQ(info->adUnits.size(), 2u);
  EXPECT_EQ(info->adUnits[0],
            (KivoAdUnitItem{"home_banner", "ca-app-pub-1/1", "Home", "banner", 60.0, decimal("0.3")}));
  EXPECT_EQ(info->adUnits[1], (KivoAdUnitItem{"reward", "ca-app-pub-1/2", "", "rewarded", 12.5, decimal("0.3")}));
}

TEST(KivoAppInfoTest, EmptyUnitListWithoutConfiguration) {
  // An empty array is a valid list of units; leaving the key out is an error, as the failure cases
  // show.
  Result<KivoAppInfo> info = decode(R"({"adUnits": [], "feeRate": 0.3})");
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->adUnits.empty());
  EXPECT_EQ(info->feeRate, decimal("0.3"));
  EXPECT_EQ(info->sdkConfig, std::nullopt);
}

TEST(KivoAppInfoTest, ValuesAreTakenAsTheyCome) {
  // Nothing is limited to a range or filtered: a negative fee rate, a negative interval, empty
  // texts and a repeated id are all kept, with the units in reply order.
  Result<KivoAppInfo> info = decode(R"({"feeRate": -1.5, "adUnits": [
      {"kivoAdUnitId": "same", "mediationAdUnitId": "first", "name": "", "type": "", "refreshInterval": -4},
      {"kivoAdUnitId": "same", "mediationAdUnitId": "second", "name": "", "type": "", "refreshInterval": 1e9}]})");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->feeRate, decimal("-1.5"));
  ASSERT_EQ(info->adUnits.size(), 2u);
  EXPECT_EQ(info->adUnits[0].mediationAdUnitId, "first");
  EXPECT_EQ(info->adUnits[0].refreshInterval, -4.0);
  EXPECT_EQ(info->adUnits[1].mediationAdUnitId, "second");
  EXPECT_EQ(info->adUnits[1].refreshInterval, 1e9);
}

// One form of the refresh interval and the number it must decode to. The member text goes into the
// reply as it stands, so a JSON string needs its own quotes.
struct IntervalCase {
  const char* name;
  std::string member;  // the JSON of "refreshInterval"; empty leaves the key out
  double expected;
  // GoogleTest calls this to show the parameter in its output; the case name reads better there
  // than a dump of the bytes.
  friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }
};

class RefreshIntervalTest : public testing::TestWithParam<IntervalCase> {};

// The reply as a whole must succeed even when the interval is unusable.
TEST_P(RefreshIntervalTest, FallsBackToThirtySecondsWithoutError) {
  Result<KivoAppInfo> info = decode(replyWithInterval(GetParam().member));
  ASSERT_TRUE(info) << info.error()->localizedDescription();
  ASSERT_EQ(info->adUnits.size(), 1u);
  EXPECT_EQ(info->adUnits[0].refreshInterval, GetParam().expected);
}

// Zero is a number and stays 0, so the default of 30 applies only when the value is missing, null
// or of another type. Text is not converted: "60" in quotes gives 30.
INSTANTIATE_TEST_SUITE_P(Values, RefreshIntervalTest,
                         testing::Values(IntervalCase{"Integer", "45", 45.0}, IntervalCase{"Fraction", "7.5", 7.5},
                                         IntervalCase{"Zero", "0", 0.0}, IntervalCase{"Text", R"("60")", 30.0},
                                         IntervalCase{"Null", "null", 30.0}, IntervalCase{"Missing", "", 30.0},
                                         IntervalCase{"Bool", "true", 30.0}, IntervalCase{"Object", "{}", 30.0}),
                         [](const auto& info) { return info.param.name; });

// One form of the configuration member. An empty optional in expected means the app info has no
// configuration, which differs from one with the flag off.
struct ConfigCase {
  const char* name;
  std::string member;  // the JSON of "sdkConfig"; empty leaves the key out
  std::optional<SdkConfig> expected;
  friend void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }
};

class SdkConfigMemberTest : public testing::TestWithParam<ConfigCase> {};

// A configuration that does not decode is dropped without an error, and the fee rate beside it
// must still arrive.
TEST_P(SdkConfigMemberTest, IsAbsentUnlessItDecodes) {
  std::string text = R"({"feeRate": 0.25, "adUnits": [])";
  if (!GetParam().member.empty()) text += R"(, "sdkConfig": )" + GetParam().member;
  Result<KivoAppInfo> info = decode(text + "}");
  ASSERT_TRUE(info) << info.error()->localizedDescription();
  EXPECT_EQ(info->feeRate, decimal("0.25"));
  EXPECT_EQ(info->sdkConfig, GetParam().expected);
}

// The flag is required within the configuration, so an empty object gives no configuration at all
// and not one set to false.
INSTANTIATE_TEST_SUITE_P(Values, SdkConfigMemberTest,
                         testing::Values(ConfigCase{"On", R"({"enableMarkerCheckpoints": true})", SdkConfig{true}},
                                         ConfigCase{"Off", R"({"enableMarkerCheckpoints": false})", SdkConfig{false}},
                                         ConfigCase{"Missing", "", std::nullopt},
                                         ConfigCase{"Null", "null", std::nullopt},
                                         ConfigCase{"EmptyObject", "{}", std::nullopt},
                                         ConfigCase{"TextFlag", R"({"enableMarkerCheckpoints": "yes"})", std::nullopt},
                                         ConfigCase{"NullFlag", R"({"enableMarkerCheckpoints": null})", std::nullopt},
                                         ConfigCase{"NotAnObject", "[true]", std::nullopt}),
                         [](const auto& info) { return info.param.name; });

// A reply that must not decode. The description is given where the exact fault or the order of the
// checks matters.
struct FailureCase {
  const char* name;
  std::string text;
  std::string description;  // the localized description; empty when only failing matters
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class AppInfoFailureTest : public testing::TestWithParam<FailureCase> {};

// There is no partial result, so one bad unit rejects the good ones too. Malformed and empty text
// must also surface as a DecodingError, not as some other error type.
TEST_P(AppInfoFailureTest, FailsAsAWhole) {
  Result<KivoAppInfo> info = decode(GetParam().text);
  ASSERT_FALSE(info);
  ASSERT_TRUE(platform::errorAs<DecodingError>(info.error()));
  if (!GetParam().description.empty()) {
    EXPECT_EQ(info.error()->localizedDescription(), GetParam().description);
  }
}

// A unit that decodes without fault, for replies whose error must lie elsewhere. It has no refresh
// interval, so it also exercises the default.
constexpr const char* kUnit = R"({"kivoAdUnitId": "k", "mediationAdUnitId": "m", "name": "n", "type": "t"})";

// The reported error follows a fixed order, not the order of the text: the fee rate first, then
// the units by index, and within a unit kivoAdUnitId before the others. In BadUnitThenNoFeeRate
// the bad unit is met first while reading, yet the missing fee rate must be reported, so a unit's
// error has to be held back until the fee rate is known. In UnitKeysReadInOrder the missing id
// wins over the name of the wrong type.
INSTANTIATE_TEST_SUITE_P(
    Replies, AppInfoFailureTest,
    testing::Values(
        FailureCase{"NoFeeRate", std::string(R"({"adUnits": [)") + kUnit + "]}",
                    R"(keyNotFound: No value associated with key "feeRate".)"},
        FailureCase{"FeeRateCheckedBeforeUnits", R"({"adUnits": [{}]})",
                    R"(keyNotFound: No value associated with key "feeRate".)"},
        FailureCase{
            "FeeRateAsText", R"({"feeRate": "0.3", "adUnits": []})",
            R"(typeMismatch: Expected to decode Double for key "feeRate" but found a string instead. (coding path: feeRate))"},
        FailureCase{"NullFeeRate", R"({"feeRate": null, "adUnits": []})", ""},
        FailureCase{"NoUnits", R"({"feeRate": 0.3})", R"(keyNotFound: No value associated with key "adUnits".)"},
        FailureCase{"UnitsNotAnArray", R"({"feeRate": 0.3, "adUnits": {}})", ""},
        FailureCase{"UnitWithoutType",
                    std::string(R"({"feeRate": 0.3, "adUnits": [)") + kUnit +
                        R"(, {"kivoAdUnitId": "k", "mediationAdUnitId": "m", "name": "n"}]})",
                    R"(keyNotFound: No value associated with key "type". (coding path: adUnits[1]))"},
        FailureCase{"UnitKeysReadInOrder", R"({"feeRate": 0.3, "adUnits": [{"name": 1}]})",
                    R"(keyNotFound: No value associated with key "kivoAdUnitId". (coding path: adUnits[0]))"},
        FailureCase{"UnitWithoutMediationId",
                    R"({"feeRate": 0.3, "adUnits": [{"kivoAdUnitId": "k", "name": "n", "type": "t"}]})", ""},
        FailureCase{
            "UnitNameNotText",
            R"({"feeRate": 0.3, "adUnits": [{"kivoAdUnitId": "k", "mediationAdUnitId": "m", "name": 5, "type": "t"}]})",
            ""},
        FailureCase{"UnitNotAnObject", R"({"feeRate": 0.3, "adUnits": ["k"]})",
                    "typeMismatch: Expected to decode Dictionary<String, Any> at index 0 but found a string instead. "
                    "(coding path: adUnits[0])"},
        FailureCase{"BadUnitThenNoFeeRate", R"({"adUnits": [{"name": 1}], "other": 1})",
                    R"(keyNotFound: No value associated with key "feeRate".)"},
        FailureCase{"BadUnitThenMalformed", R"({"feeRate": 0.3, "adUnits": [{"name": 1}], )", ""},
        FailureCase{"LastUnitsNotAnArray",
                    std::string(R"({"feeRate": 0.3, "adUnits": [)") + kUnit + R"(], "adUnits": 1})", ""},
        FailureCase{"NotAnObject", "[]", ""}, FailureCase{"Malformed", R"({"feeRate": 0.3,)", ""},
        FailureCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.name; });

// Collects the key names as a set, so that tests can demand exactly these keys in no particular
// order.
std::set<std::string> keysOf(const Json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

TEST(KivoAppInfoTest, CacheFormDropsTheConfigurationAndTheUnitFeeRates) {
  Result<KivoAppInfo> original = decode(std::string(R"({"feeRate": 0.3, "sdkConfig": {"enableMarkerCheckpoints": true},
      "adUnits": [)") + kUnit + R"(, {"kivoAdUnitId": "b", "mediationAdUnitId": "c", "name": "d", "type": "native",
      "refreshInterval": 90}]})");
  ASSERT_TRUE(original);
  // Makes sure there was a configuration to drop; without it the check for its absence further
  // down would prove nothing.
  ASSERT_TRUE(original->sdkConfig);

  Result<platform::Bytes> cached = platform::encodeJson(*original);
  ASSERT_TRUE(cached);
  Json written = *platform::parseJson(*cached);
  EXPECT_EQ(keysOf(written), (std::set<std::string>{"adUnits", "feeRate"}));
  // The fee rate is written as a JSON number, as in the init reply, so the same decoder can read
  // both.
  EXPECT_EQ(written["feeRate"], 0.3);
  // No feeRate may appear among a unit's keys, although each decoded unit holds one.
  for (const Json& unit : written["adUnits"]) {
    EXPECT_EQ(keysOf(unit),
              (std::set<std::string>{"kivoAdUnitId", "mediationAdUnitId", "refreshInterval", "name", "type"}));
  }

  Result<KivoAppInfo> restored = platform::decodeJson<KivoAppInfo>(*cached);
  ASSERT_TRUE(restored);
  // The configuration does not survive the cache, so restored app info lacks it until a new reply
  // is decoded.
  EXPECT_EQ(restored->sdkConfig, std::nullopt);
  EXPECT_EQ(restored->feeRate, original->feeRate);
  // The units compare equal with their fee rates included, because decoding fills them in again
  // from the top-level value.
  EXPECT_EQ(restored->adUnits, original->adUnits);
}

TEST(KivoAppInfoTest, ARepeatedUnitsKeyCountsItsLastArray) {
  // The first array holds a unit that cannot decode, but the later array replaces it together with
  // its error. The failure case LastUnitsNotAnArray is the reverse: a good array is followed by a
  // bad value, and the reply fails.
  Result<KivoAppInfo> info = decode(std::string(R"({"feeRate": 0.3, "adUnits": [{"bad": 1}], "adUnits": [)") + kUnit +
                                    R"(, {"kivoAdUnitId": "z", "mediationAdUnitId": "m", "name": "n", "type": "t"}]})");
  ASSERT_TRUE(info) << info.error()->localizedDescription();
  ASSERT_EQ(info->adUnits.size(), 2u);
  EXPECT_EQ(info->adUnits[1].kivoAdUnitId, "z");
}

// The cache form keeps its bytes: written straight to text, it is the Json value written out.
TEST(KivoAppInfoTest, CacheTextIsTheJsonValueWrittenOutToTheByte) {
  // The values are picked for where two writers could differ: quotes, backslashes, control
  // characters, text beyond ASCII, a long fraction, a large number in exponent form, a negative
  // number and the default interval.
  Result<KivoAppInfo> info = decode(R"({"feeRate": 0.123456789012345, "sdkConfig": {"enableMarkerCheckpoints": true},
      "adUnits": [
        {"kivoAdUnitId": "배너 \"q\" \\ 🚀", "mediationAdUnitId": "ca-app-pub-1/1", "name": "\u0001\n\t", "type": "",
         "refreshInterval": 1e9},
        {"kivoAdUnitId": "b", "mediationAdUnitId": "c", "name": "d", "type": "native", "refreshInterval": 0.1},
        {"kivoAdUnitId": "c", "mediationAdUnitId": "c", "name": "d", "type": "native", "refreshInterval": -4},
        {"kivoAdUnitId": "d", "mediationAdUnitId": "c", "name": "d", "type": "native"}]})");
  ASSERT_TRUE(info) << info.error()->localizedDescription();
  // The default-constructed app info covers the output with no units.
  for (const KivoAppInfo& cached : {*info, KivoAppInfo{}}) {
    EXPECT_EQ(platform::stringOf(*platform::encodeJson(cached)),
              platform::stringOf(*platform::writeJson(cached.toJson())));
  }
}

TEST(KivoAppInfoTest, UnitsAreFoundByIdFirstOfDuplicatesAndSharedByCopies) {
  // The id "a" occurs twice with different mediation ids, which tells the two units apart when one
  // is found.
  Result<KivoAppInfo> info = decode(R"({"feeRate": 0.3, "adUnits": [
      {"kivoAdUnitId": "a", "mediationAdUnitId": "first", "name": "", "type": ""},
      {"kivoAdUnitId": "b", "mediationAdUnitId": "other", "name": "", "type": ""},
      {"kivoAdUnitId": "a", "mediationAdUnitId": "second", "name": "", "type": ""}]})");
  ASSERT_TRUE(info);
  const KivoAdUnitItem* found = info->adUnits.find("a");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->mediationAdUnitId, "first");
  EXPECT_EQ(found->feeRate, decimal("0.3"));
  // The result points into the list itself and is not a copy of the unit, so it is usable only as
  // long as that storage lives.
  EXPECT_EQ(info->adUnits.find("b"), &info->adUnits[1]);
  // An id that is not in the list gives null, and callers must check for that before using the
  // result.
  EXPECT_EQ(info->adUnits.find("c"), nullptr);
  EXPECT_EQ(info->adUnits.find(""), nullptr);

  const KivoAppInfo copy = *info;  // as every publisher and lookup copies it
  // Equal addresses show that the copy shares the units with the original, so copying app info
  // does not duplicate the list.
  EXPECT_EQ(copy.adUnits.find("a"), found);
}

TEST(KivoAppInfoTest, CachedFeeRateSurvivesAsTheSameDecimal) {
  // The rate passes through a JSON number and must come back with the same digits. The longest one
  // has 15 significant digits, as many as a double is sure to carry through such a round trip.
  for (const char* rate : {"0.3", "0.15", "1", "0", "0.0001", "0.123456789012345"}) {
    KivoAppInfo info{{}, decimal(rate), std::nullopt};
    Result<KivoAppInfo> restored = platform::decodeJson<KivoAppInfo>(*platform::encodeJson(info));
    ASSERT_TRUE(restored) << rate;
    // Comparing the text is stricter than comparing values, as it would also notice added digits
    // or trailing zeros.
    EXPECT_EQ(restored->feeRate.toPlainString(), rate);
  }
}

TEST(KivoAppInfoTest, UnitDecodedAloneHasNoFeeRate) {
  // A unit's fee rate comes from the reply around it, so a unit decoded alone has none, while its
  // interval default still applies.
  Result<KivoAdUnitItem> unit = platform::decodeJson<KivoAdUnitItem>(bytesOf(kUnit));
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->feeRate, std::nullopt);
  EXPECT_EQ(unit->refreshInterval, 30.0);
}

TEST(SdkConfigTest, ReadsAndWritesItsOneKey) {
  EXPECT_EQ(*platform::decodeJson<SdkConfig>(bytesOf(R"({"enableMarkerCheckpoints": true})")), SdkConfig{true});
  // Decoded directly, a missing flag is an error; it is the app info decoding that turns this into
  // an absent configuration.
  EXPECT_FALSE(platform::decodeJson<SdkConfig>(bytesOf("{}")));
  // The number 1 is not taken for true; only a JSON boolean will do.
  EXPECT_FALSE(platform::decodeJson<SdkConfig>(bytesOf(R"({"enableMarkerCheckpoints": 1})")));
  EXPECT_EQ(platform::stringOf(*platform::encodeJson(SdkConfig{false})), R"({"enableMarkerCheckpoints":false})");
}

}  // namespace
}  // namespace kivo
