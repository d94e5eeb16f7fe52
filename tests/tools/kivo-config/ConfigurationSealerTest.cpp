/*
 * Checks that sealing a configuration and opening it again agree with each other and with the
 * SDK's own loader. One test feeds sealed text to the SDK, one makes the round trip within the
 * tool, and the last walks a table of inputs that must be refused in either direction. The table
 * needs some texts that the sealer itself would reject, so those are encrypted directly with
 * KivoCrypto.
 */
#include <gtest/gtest.h>

#include <string>

#include "Kivo/Core/Internal/ConfigurationFile.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "tools/kivo-config/ConfigurationSealer.h"

namespace kivoconfig {
namespace {

constexpr const char* kAppKey = "sealer-test-app-key";
constexpr const char* kJson = R"({"appKey":"server-key","platform":"ios","storeId":"1234","apsAppId":"aps-1",)"
                              R"("apsSlotUUIDs":[{"type":"banner","uuid":"slot-1"}]})";

// Guards against the tool and the SDK drifting apart: the sealed text goes through the SDK's real
// loading path, not through the tool's own opener.
TEST(ConfigurationSealerTest, TheSdkLoadsWhatItSeals) {
  auto text = sealConfiguration(platform::bytesOf(kJson), kAppKey);
  ASSERT_TRUE(text.ok()) << text.error()->localizedDescription();

  // The root must exist and hold the resource before the loader runs, because the loader is given
  // only the key and no path.
  platform::testing::TemporaryAppRoot root;
  ASSERT_TRUE(root.writeResource("ios-kivo-key.txt", platform::bytesOf(*text)));
  auto loaded = kivo::loadConfigurationFile(kAppKey);
  ASSERT_TRUE(loaded.ok()) << loaded.error()->localizedDescription();
  EXPECT_EQ(loaded->appKey, "server-key");
  EXPECT_EQ(loaded->apsAppID, "aps-1");
  ASSERT_TRUE(loaded->apsSlotUUIDs);
  EXPECT_EQ(loaded->apsSlotUUIDs->at(0).uuid, "slot-1");
}

// Equal input and key must give different text, yet the plain text must come back byte for byte,
// with no reformatting of the JSON.
TEST(ConfigurationSealerTest, OpensWhatItSealsAndNeverSealsTwiceAlike) {
  auto first = sealConfiguration(platform::bytesOf(kJson), kAppKey);
  auto second = sealConfiguration(platform::bytesOf(kJson), kAppKey);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(*first, *second);                               // a fresh nonce each time
  auto opened = openConfiguration(*first + "\n", kAppKey);  // an editor's final line break is fine
  ASSERT_TRUE(opened.ok()) << opened.error()->localizedDescription();
  EXPECT_EQ(platform::stringOf(*opened), kJson);
}

// Both directions apply the same rules to the key and the configuration, so a file that decrypts
// can still be refused. Each case expects a fragment that tells its failure apart, such as a wrong
// key from a readable but incomplete configuration.
TEST(ConfigurationSealerTest, RefusesWhatTheSdkCouldNotRead) {
  // It lacks storeId, which sealConfiguration refuses, so only direct encryption can produce this
  // input for the opening side.
  const std::string sealedButIncomplete =
      *kivo::KivoCrypto::encryptToBase64(platform::bytesOf(R"({"appKey":"a","platform":"ios"})"), kAppKey);
  const std::string sealed = *sealConfiguration(platform::bytesOf(kJson), kAppKey);
  // In the raw string \r\n are four plain characters that form JSON escapes. They turn into a real
  // line break only when the JSON is parsed, so the check has to look at the decoded appKey and
  // not at the file's text.
  const std::string sealedWithLineBreak = *kivo::KivoCrypto::encryptToBase64(
      platform::bytesOf(R"({"appKey":"a\r\nX-Other: 1","platform":"ios","storeId":"1"})"), kAppKey);
  struct Case {
    const char* name;
    bool seal;
    std::string input;
    std::string appKey;
    std::string message;  // a part of it
  } cases[] = {
      {"empty key", true, kJson, "", "the app key is empty"},
      {"not JSON", true, "appKey=1", kAppKey, "not a configuration the SDK can read: "},
      {"no storeId", true, R"({"appKey":"a","platform":"ios"})", kAppKey, "No value associated with key \"storeId\""},
      {"wrong type", true, R"({"appKey":1,"platform":"ios","storeId":"1"})", kAppKey, "not a configuration"},
      {"key with LF", true, R"({"appKey":"a\nb","platform":"ios","storeId":"1"})", kAppKey,
       "appKey holds a line break"},
      {"key with CR", true, R"({"appKey":"ab\r","platform":"ios","storeId":"1"})", kAppKey,
       "appKey holds a line break"},
      {"key with NUL", true, R"({"appKey":"a\u0000","platform":"ios","storeId":"1"})", kAppKey, "or NUL"},
      {"open, empty key", false, sealed, "", "the app key is empty"},
      {"open, wrong key", false, sealed, "another-key", "does not decrypt with this app key"},
      {"open, not base64", false, "{\"appKey\":\"a\"}", kAppKey, "does not decrypt with this app key"},
      {"open, incomplete", false, sealedButIncomplete, kAppKey,
       "decrypts, but is not a configuration the SDK can read: keyNotFound"},
      {"open, key with LF", false, sealedWithLineBreak, kAppKey,
       "decrypts, but is a configuration the SDK cannot use: its appKey holds a line break"},
  };
  for (const auto& c : cases) {
    // The two calls return different result types, so only their errors are kept, which share one
    // type.
    const platform::ErrorPtr error = c.seal ? sealConfiguration(platform::bytesOf(c.input), c.appKey).error()
                                            : openConfiguration(c.input, c.appKey).error();
    ASSERT_TRUE(error) << c.name;
    EXPECT_NE(error->localizedDescription().find(c.message), std::string::npos)
        << c.name << ": " << error->localizedDescription();
  }
}

}  // namespace
}  // namespace kivoconfig
