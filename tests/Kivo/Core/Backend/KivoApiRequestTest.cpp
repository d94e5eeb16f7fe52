/*
 * Checks the parts of KivoApi that need no network: building a request for each endpoint, choosing
 * the base URL, and scrambling the cache entry. The first two tests build a client on a given base
 * and inspect what makeRequest returns. The others call static functions directly, so nothing is
 * sent anywhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Kivo/Core/Backend/Internal/BackendOrigin.h"
#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/TemporaryAppRoot.h"

namespace kivo {
namespace {

using Endpoint = KivoApi::Endpoint;
using Fields = std::vector<platform::HTTPHeaders::Field>;

// The null network client is enough here because the tests stop at makeRequest and never send.
std::shared_ptr<KivoApi> apiOn(std::string baseURL) {
  KivoConfiguration configuration;
  configuration.appKey = "the-configuration-app-key";
  return KivoApi::make(std::move(baseURL), configuration, nullptr, nullptr);
}

TEST(KivoApiRequestTest, EachEndpointHasItsMethodPathAndExactlyTheSdkHeaders) {
  struct Case {
    Endpoint endpoint;
    std::string url;
    std::string method;
    Fields headers;
  };
  const auto api = apiOn("https://backend.example.com/api/v1");
  for (const Case& c : {
           Case{Endpoint::appInfo,
                "https://backend.example.com/api/v1/sdk/init",
                "GET",
                {{"Kivo-App-Key", "the-configuration-app-key"}, {"Sdk-Version", "1.1.46-beta"}}},
           Case{Endpoint::analyticsEvents,
                "https://backend.example.com/api/v1/analytics/events",
                "POST",
                {{"Content-Type", "application/json"},
                 {"Kivo-App-Key", "the-configuration-app-key"},
                 {"Sdk-Version", "1.1.46-beta"}}},
       }) {
    SCOPED_TRACE(c.url);
    const auto request = api->makeRequest(c.endpoint);
    ASSERT_TRUE(request.ok());
    EXPECT_EQ(request->url.absoluteString(), c.url);
    EXPECT_EQ(request->httpMethod, c.method);
    // Compares the whole ordered list, so an extra, missing or reordered header fails the test.
    EXPECT_EQ(request->allHTTPHeaderFields.fields(), c.headers);
    EXPECT_EQ(request->timeoutInterval, 60);
    EXPECT_EQ(request->cachePolicy, platform::URLRequestCachePolicy::useProtocolCachePolicy);
    // makeRequest leaves the body unset for the POST endpoint too.
    EXPECT_FALSE(request->httpBody);
  }
}

TEST(KivoApiRequestTest, ABaseThatDoesNotMakeAUrlFailsAsAnInitializationFailureNamingThePath) {
  // An empty base, one without a scheme and one with a space in the host. The expected message
  // names the endpoint's path and leaves out the base itself.
  for (const char* base : {"", "not a url", "https://exa mple.com"}) {
    SCOPED_TRACE(base);
    const auto api = apiOn(base);
    for (const auto& [endpoint, message] :
         {std::pair{Endpoint::appInfo, "Invalid API URL for /sdk/init"},
          std::pair{Endpoint::analyticsEvents, "Invalid API URL for /analytics/events"}}) {
      const auto request = api->makeRequest(endpoint);
      ASSERT_FALSE(request.ok());
      const auto error = platform::errorAs<KivoError>(request.error());
      ASSERT_TRUE(error);
      EXPECT_EQ(error->code(), KivoError::Code::initializationFailed);
      EXPECT_EQ(error->message(), message);
    }
  }
}

TEST(KivoApiRequestTest, TheApiBaseIsTheChosenOriginFollowedByTheApiPath) {
  platform::testing::TemporaryAppRoot root;
  // The trailing slash is deliberate: the result must be :8080/api/v1, without a double slash.
  ASSERT_TRUE(root.writeInfoPlist({{"KivoApiBaseURL", "http://127.0.0.1:8080/"}}).ok());
  KivoConfiguration configuration;
  EXPECT_EQ(KivoApi::baseURL(configuration, platform::Bundle(root.bundleDirectory())), "http://127.0.0.1:8080/api/v1");
  // A bundle with no directory offers no override, so the production origin is used.
  EXPECT_EQ(KivoApi::baseURL(configuration, platform::Bundle("")), std::string(BackendOrigin::kProduction) + "/api/v1");
}

// The key byte is derived, never stored: a change here would make every existing cache unreadable.
TEST(KivoApiRequestTest, TheCacheKeyByteIsTheXorOfTheKeysBytes) {
  // The XOR starts at 0, which is why an empty key gives 0. For "ab" it is 0x61 ^ 0x62 = 0x03.
  EXPECT_EQ(KivoApi::xorKeyByte(""), 0);
  EXPECT_EQ(KivoApi::xorKeyByte("a"), 0x61);
  EXPECT_EQ(KivoApi::xorKeyByte("ab"), 0x61 ^ 0x62);
  EXPECT_EQ(KivoApi::xorKeyByte(KivoApi::kCacheKey), 0x63);
  // Each byte is XORed with 0x63: '{' is 0x7b and gives 0x18, the quote 0x22 gives 0x41, 'a' gives
  // 0x02 and '}' gives 0x1e. Applying the same byte again restores the text, so one function both
  // scrambles and unscrambles.
  EXPECT_EQ(KivoApi::xorBytes(platform::bytesOf("{\"a\"}"), 0x63), (platform::Bytes{0x18, 0x41, 0x02, 0x41, 0x1e}));
  EXPECT_EQ(KivoApi::xorBytes({}, 0x63), platform::Bytes{});
}

}  // namespace
}  // namespace kivo
