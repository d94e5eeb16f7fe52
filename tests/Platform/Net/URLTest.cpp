/*
 * Checks that URL::fromString splits an absolute URL into its parts while keeping its text, and
 * returns nothing for other text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Net/URL.h"

namespace platform {
namespace {

TEST(URLTest, ParsesAbsoluteURLsAndKeepsTheirText) {
  struct Case {
    std::string text;
    std::string scheme;
    std::string host;
    int port;
  };
  // A port in the text wins (8443); otherwise the scheme decides, 443 for https and 0 for kivo,
  // which has no default. The scheme is lowercased, while the host keeps its case and brackets.
  const Case cases[] = {
      {"https://api.example.com/api/v1/sdk/init", "https", "api.example.com", 443},
      {"http://127.0.0.1:8080/api/v1/analytics/events", "http", "127.0.0.1", 8080},
      {"HTTPS://Example.com", "https", "Example.com", 443},
      {"https://[::1]:8443/x?y=1#z", "https", "[::1]", 8443},
      {"kivo://ads.example.com/a", "kivo", "ads.example.com", 0},  // parses; loading it is refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto url = URL::fromString(c.text);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->absoluteString(), c.text);
    EXPECT_EQ(url->scheme(), c.scheme);
    EXPECT_EQ(url->host(), c.host);
    EXPECT_EQ(url->port(), c.port);
  }
}

TEST(URLTest, RejectsTextThatIsNotAnAbsoluteURL) {
  // The last text needs its length spelled out to get past the NUL: 20 + 1 + 4 = 25.
  const std::string cases[] = {
      "",
      "/sdk/init",
      "example.com/sdk/init",
      "https://",
      "https://exa mple.com/",
      "https://example.com/a b",
      "https://[::1/",
      "https://example.com:99999/",
      "https://example.com/\r\nX-Injected: 1",
      std::string("https://example.com/\0tail", 25),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(URL::fromString(text).has_value());
  }
}

}  // namespace
}  // namespace platform
