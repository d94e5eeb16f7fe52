/*
 * Checks JsonLineIndex, which is built from a text and then gives the line of a coding path,
 * counted from 1, or the line and path where the text stops being acceptable JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Json/JsonLineIndex.h"

namespace platform {
namespace {

TEST(JsonLineIndexTest, FindsTheLineOfEveryValue) {
  const JsonLineIndex index(
      "{\n"
      "  \"units\": [\n"
      "    {\"id\": \"a\",\n"
      "     \"latency\": 1.5\n"
      "    },\n"
      "    7,\n"
      "    [true,\n"
      "     null]\n"
      "  ]\n"
      "}\n");
  EXPECT_FALSE(index.errorLine());
  struct Case {
    CodingPath path;
    std::size_t line;
  };
  // A path that does not exist gives the line of the nearest enclosing value: units[0].missing
  // gives 3, where units[0] opens, and nowhere[4] gives 1.
  for (const auto& c :
       {Case{{}, 1}, Case{{"units"}, 2}, Case{{"units", "[0]"}, 3}, Case{{"units", "[0]", "id"}, 3},
        Case{{"units", "[0]", "latency"}, 4}, Case{{"units", "[1]"}, 6}, Case{{"units", "[2]", "[1]"}, 8},
        Case{{"units", "[0]", "missing"}, 3}, Case{{"nowhere", "[4]"}, 1}}) {
    EXPECT_EQ(index.line(c.path), c.line) << describe(c.path);
  }
}

TEST(JsonLineIndexTest, FindsWhereTheTextStopsBeingJson) {
  const JsonLineIndex broken("{\n  \"units\": [\n    {\"id\": \"a\",}\n  ]\n}");
  ASSERT_TRUE(broken.errorLine());
  EXPECT_EQ(*broken.errorLine(), 3u);
  EXPECT_EQ(describe(broken.errorPath()), "units[0]");

  // 1e999 is well formed but exceeds a double, which counts as an error at its own line and index.
  const JsonLineIndex huge("{\n  \"a\": [1,\n    1e999]}");
  EXPECT_EQ(huge.errorLine(), 3u);
  EXPECT_EQ(describe(huge.errorPath()), "a[1]");

  // The brackets balance, so only the depth of 600 can be wrong.
  const JsonLineIndex deep(std::string(600, '[') + std::string(600, ']'));
  ASSERT_TRUE(deep.errorLine());
  EXPECT_EQ(*deep.errorLine(), 1u);
}

}  // namespace
}  // namespace platform
