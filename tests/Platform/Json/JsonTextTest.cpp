#include <gtest/gtest.h>

#include <string>

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonText.h"

namespace platform {
namespace {

TEST(JsonTextTest, WritesStringsExactlyAsTheJsonWriterDoes) {
  std::string everyAscii;
  for (int c = 0; c < 0x80; ++c) everyAscii += static_cast<char>(c);
  for (const std::string& text :
       {std::string(), std::string("plain"), std::string(R"(a "quoted" \ path/)"), everyAscii,
        std::string("이벤트 ❌ é \xF0\x9F\x9A\x80"), std::string(R"({"adFormat":"banner","latency":12.5})"),
        // Longer than the counter's blocks, quotes and backslashes in every one of them.
        std::string(1000, '"') + std::string(300, '\\') + everyAscii + std::string(600, 'x') + "\"\xc3\xa9"}) {
    std::string out = "prefix:";
    ASSERT_TRUE(appendJsonString(out, text));
    EXPECT_EQ(out, "prefix:" + Json(text).dump()) << text;
    EXPECT_EQ(Json::parse(out.substr(7)).get<std::string>(), text);
  }
}

TEST(JsonTextTest, RefusesTextThatIsNotUtf8AndLeavesTheOutputAsItWas) {
  for (const char* text : {"\xff", "ok\xc3", "\xc3\x28", "\xed\xa0\x80" /* a surrogate */, "\xc0\xaf" /* overlong */}) {
    std::string out = "kept";
    EXPECT_FALSE(appendJsonString(out, text)) << text;
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
}  // namespace platform
