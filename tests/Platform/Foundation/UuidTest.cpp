/*
 * Checks the text form of Uuid both ways: random and zero ids written out, and text parsed or
 * refused.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "Platform/Foundation/Uuid.h"

namespace platform {
namespace {

TEST(UuidTest, RandomIsVersion4InUpperCaseCanonicalForm) {
  // The fixed 4 is the version digit. The variant digit has 10 as its top two bits, 1000 to 1011,
  // hence 8, 9, A or B.
  const std::regex canonical("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string text = Uuid::random().uuidString();
    EXPECT_TRUE(std::regex_match(text, canonical)) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_EQ(Uuid::zero().uuidString(), "00000000-0000-0000-0000-000000000000");
}

TEST(UuidTest, ParsesOnlyTheCanonicalForm) {
  // Lower case is accepted on input, while the output is in upper case.
  const auto parsed = Uuid::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  EXPECT_EQ(Uuid::fromString(parsed->uuidString()), parsed);

  // Missing hyphens, a wrong length, braces, a wrong separator and a digit outside hexadecimal
  // each fail.
  for (const char* bad : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                          "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}",
                          "E621E1F8-C36C-495A-93FC_0C247A3E6E5F", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F"}) {
    EXPECT_FALSE(Uuid::fromString(bad)) << bad;
  }
}

}  // namespace
}  // namespace platform
