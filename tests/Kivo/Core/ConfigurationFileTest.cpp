/*
 * Covers how the app key is found and how it unlocks the bundled configuration file. The file
 * tests seal JSON with a separate implementation, write it into a temporary app root and let
 * loadConfigurationFile find, decrypt and decode it. The key manager test writes Info.plist
 * variants and reads the key back. Both rely on a live TemporaryAppRoot, since neither function is
 * told where to look.
 */
#include <gtest/gtest.h>

#include <string>

#include "Kivo/Core/Internal/ConfigurationFile.h"
#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/IndependentSeal.h"

namespace kivo {
namespace {

// A fixed nonce makes the sealed text the same on each run.
constexpr std::array<std::uint8_t, 12> kNonce = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
// Holds more than plain values on purpose: a null storeUrl and an unknown key must both be
// tolerated, and the environment entry must not take effect.
constexpr const char* kValidJson =
    R"({"appKey":"server-key","platform":"ios","storeId":"123","storeUrl":null,"apsAppId":"aps-1",)"
    R"("apsSlotUUIDs":[{"type":"banner","uuid":"b-1"}],"unknownKey":7,"environment":"development"})";

class ConfigurationFileTest : public ::testing::Test {
 protected:
  void writeFile(const char* name, const std::string& text) {
    ASSERT_TRUE(root.writeResource(name, platform::bytesOf(text)));
  }
  // Folds success and failure into one string, so a test can compare either outcome with a single
  // check.
  std::string message() {
    auto result = loadConfigurationFile("app-key");
    return result ? "<ok>" : result.error()->localizedDescription();
  }
  platform::testing::TemporaryAppRoot root;
};

TEST_F(ConfigurationFileTest, DecryptsAndDecodesTheBundledFile) {
  // The added newline stands for a file saved with a line ending, which must not break decryption.
  writeFile("ios-kivo-key.txt", testing::independentSeal(kValidJson, "app-key", kNonce) + "\n");
  auto configuration = loadConfigurationFile("app-key");
  ASSERT_TRUE(configuration) << configuration.error()->localizedDescription();
  // The result takes the appKey from inside the file, not the "app-key" that was used to decrypt
  // it.
  EXPECT_EQ(configuration->appKey, "server-key");
  EXPECT_EQ(configuration->storeID, "123");
  EXPECT_FALSE(configuration->storeURL);
  EXPECT_EQ(configuration->apsAppID, "aps-1");
  ASSERT_TRUE(configuration->apsSlotUUIDs);
  EXPECT_EQ(configuration->apsSlotUUIDs->at(0).uuid, "b-1");
  // The file says development, but the loaded configuration still reports production.
  EXPECT_EQ(configuration->environment, KivoConfiguration::Environment::production);
  EXPECT_FALSE(configuration->isEnabledAPSTestMode);
}

TEST_F(ConfigurationFileTest, FallsBackToTheSecondNameOnlyWhenTheFirstIsMissing) {
  writeFile("kivo-key.txt", testing::independentSeal(kValidJson, "app-key", kNonce));
  EXPECT_EQ(message(), "<ok>");
  // Both files exist now and the second is still valid. A first file that is present but
  // unreadable is reported and does not lead to the fallback.
  writeFile("ios-kivo-key.txt", "garbage");
  EXPECT_EQ(message(), configurationFileDecryptionMessage());
}

TEST_F(ConfigurationFileTest, EachFailureCarriesItsMessage) {
  // Checked before any file is written. The message names only the first of the two file names.
  EXPECT_EQ(message(),
            "ios-kivo-key.txt file not found. Please ensure the file is included in your project. Download it from "
            "https://console.kivo.io");
  const std::string decryption =
      "Failed to decrypt ios-kivo-key.txt, Please verify your ios-kivo-key.txt file and Kivo App Key at "
      "https://console.kivo.io";
  // A wrong key and bytes that are not text give the same decryption message. The other files
  // decrypt properly and fail in decoding, where an absent key, a null value, a key missing inside
  // a slot and malformed JSON are told apart.
  struct Case {
    std::string file;
    std::string expected;
  } cases[] = {
      {testing::independentSeal(kValidJson, "another-key", kNonce), decryption},
      {"\xff\xfe not utf-8", decryption},
      {testing::independentSeal(R"({"appKey":"k","platform":"ios"})", "app-key", kNonce),
       "loadConfigurationFile: keyNotFound: No value associated with key \"storeId\"."},
      {testing::independentSeal(R"({"appKey":null,"platform":"ios","storeId":"1"})", "app-key", kNonce),
       "loadConfigurationFile: valueNotFound"},
      {testing::independentSeal(R"({"appKey":"k","platform":"ios","storeId":"1","apsSlotUUIDs":[{"type":"banner"}]})",
                                "app-key", kNonce),
       "loadConfigurationFile: keyNotFound: No value associated with key \"uuid\""},
      {testing::independentSeal("{not json", "app-key", kNonce), "loadConfigurationFile: dataCorrupted"},
  };
  for (const auto& c : cases) {
    writeFile("ios-kivo-key.txt", c.file);
    // Only the beginning is compared, as some messages carry further detail. Each pass overwrites
    // the same file.
    EXPECT_TRUE(message().starts_with(c.expected)) << message();
  }
}

TEST_F(ConfigurationFileTest, KeysAreReadInTheirOrderSoTheFirstProblemIsReported) {
  // Both "appKey" and "platform" are wrong; "appKey" is read first.
  writeFile("ios-kivo-key.txt", testing::independentSeal(R"({"appKey":1,"platform":2})", "app-key", kNonce));
  EXPECT_NE(message().find("appKey"), std::string::npos) << message();
}

TEST(KivoKeyManagerTest, PrefersKivoAppKeyAndIgnoresValuesThatAreNotText) {
  // With 42 under the first name the second name is used, because a number is not text. An empty
  // string is text, so it comes back as an empty key and not as no key.
  struct Case {
    platform::PlistDictionary info;
    std::optional<std::string> expected;
  } cases[] = {
      {{{"KivoAppKey", "a"}, {"KivoAdsKey", "b"}}, "a"},
      {{{"KivoAdsKey", "b"}}, "b"},
      {{{"KivoAppKey", std::int64_t{42}}, {"KivoAdsKey", "b"}}, "b"},
      {{{"KivoAppKey", ""}}, ""},
      {{{"KivoAppKey", platform::PlistArray{}}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    // A fresh root for each case keeps one case's Info.plist out of the next.
    platform::testing::TemporaryAppRoot root;
    ASSERT_TRUE(root.writeInfoPlist(c.info));
    EXPECT_EQ(KivoKeyManager::readAppKey(), c.expected);
  }
  platform::testing::TemporaryAppRoot root;
  ASSERT_TRUE(root.writeInfoPlist({{"KivoAppKey", "a"}}));
  // shared() keeps its instance, so the state is cleared first to make it read this Info.plist,
  // and cleared again at the end so that the key "a" does not reach later tests.
  platform::TaskEnvironment::resetProcessState();
  EXPECT_EQ(KivoKeyManager::shared()->appKey(), "a");
  EXPECT_EQ(KivoKeyManager::shared(), KivoKeyManager::shared());
  platform::TaskEnvironment::resetProcessState();
}

}  // namespace
}  // namespace kivo
