#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <string>

#include "Kivo/Values/Internal/SessionId.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace kivo {
namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

RandomFill constantFill(std::uint8_t value) {
  return [value](std::span<std::uint8_t> bytes) {
    std::fill(bytes.begin(), bytes.end(), value);
    return true;
  };
}

const RandomFill kFailingFill = [](std::span<std::uint8_t>) { return false; };

bool isUuidForm(const std::string& id) {
  static const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  return std::regex_match(id, uuid);
}

bool isNormalForm(const std::string& id) {
  return id.size() == 26 && id.find_first_not_of(kAlphabet) == std::string::npos;
}

TEST(SessionIdTest, EncodesTimeThenRandomBitsInCrockfordBase32) {
  // 47 zero bits, a one, 80 zero bits.
  EXPECT_EQ(makeSessionId(0.001, constantFill(0)),
            "000000000"
            "4" +
                std::string(16, '0'));
  // The tenth character carries the lowest three time bits and the first two random bits.
  EXPECT_EQ(makeSessionId(0.001, constantFill(0xFF)),
            "000000000"
            "7" +
                std::string(15, 'Z') + "W");
  EXPECT_EQ(makeSessionId(0, constantFill(0)), std::string(26, '0'));
  // The last character: three random bits and two zero bits.
  EXPECT_EQ(makeSessionId(0, constantFill(0xFF)).back(), 'W');
}

TEST(SessionIdTest, AsksTheRandomSourceForTenBytes) {
  std::size_t asked = 0;
  const std::string id = makeSessionId(1767225600.0, [&](std::span<std::uint8_t> bytes) {
    asked = bytes.size();
    return true;
  });
  EXPECT_EQ(asked, 10u);
  EXPECT_TRUE(isNormalForm(id)) << id;
}

TEST(SessionIdTest, SortsAsTextInTheOrderOfItsMillisecond) {
  const std::string earlier = makeSessionId(1767225600.000, constantFill(0xFF));
  const std::string later = makeSessionId(1767225600.001, constantFill(0x00));
  EXPECT_LT(earlier, later);
  EXPECT_LT(makeSessionId(1767225600.999, constantFill(0xFF)), makeSessionId(1767225601.0, constantFill(0x00)));
  EXPECT_EQ(earlier.front(), '0');  // below 2^43 milliseconds until 2248
}

TEST(SessionIdTest, RealRandomIdsKeepTheAlphabetAndTheLastCharacterSet) {
  for (int i = 0; i < 200; ++i) {
    const std::string id = makeSessionId();
    ASSERT_TRUE(isNormalForm(id)) << id;
    EXPECT_NE(std::string_view("048CGMRW").find(id.back()), std::string_view::npos) << id;
  }
}

TEST(SessionIdTest, FallsBackToAnUpperCaseRandomUuid) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double now;
    const char* why;
  };
  for (const Case& c : {Case{-0.001, "before 1970"}, Case{-1767225600.0, "far before 1970"}, Case{nan, "not a number"},
                        Case{inf, "infinite"}, Case{-inf, "minus infinite"},
                        Case{281474976710.656 * 1.0000001, "2^48 ms or later"}, Case{1e300, "far future"}}) {
    EXPECT_TRUE(isUuidForm(makeSessionId(c.now, constantFill(0x5A)))) << c.why;
  }
  EXPECT_EQ(makeSessionId(-1, constantFill(0)), "00000000-0000-4000-8000-000000000000");
  EXPECT_TRUE(isUuidForm(makeSessionId(1767225600.0, kFailingFill)));
  EXPECT_TRUE(isUuidForm(makeSessionId(1767225600.0, nullptr)));
  EXPECT_NE(makeSessionId(1767225600.0, kFailingFill), makeSessionId(1767225600.0, kFailingFill));
}

TEST(SessionIdTest, LastMillisecondBefore2To48StillEncodes) {
  // 2^48 - 1 ms lies in the year 10889; a whole second below it has room for rounding.
  const std::string id = makeSessionId(281474976709.0, constantFill(0));
  EXPECT_TRUE(isNormalForm(id)) << id;
  EXPECT_EQ(id.front(), 'Z');
}

TEST(SessionIdTest, ReadsTheRuntimeClock) {
  platform::TaskEnvironment env(0.001);
  const std::string id = makeSessionId();
  EXPECT_EQ(id.substr(0, 9), "000000000");
  EXPECT_NE(std::string_view("4567").find(id[9]), std::string_view::npos) << id;
}

TEST(SessionIdTest, CurrentSessionIdIsMadeOnce) {
  const std::string& first = currentSessionId();
  EXPECT_TRUE(isNormalForm(first)) << first;
  EXPECT_EQ(&currentSessionId(), &first);
  EXPECT_EQ(currentSessionId(), first);
}

}  // namespace
}  // namespace kivo
