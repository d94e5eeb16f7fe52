/*
 * Checks how JSON scenario text becomes scripted ad loads. One test reads a full scenario,
 * compares the parsed fields, then applies it to the shared script and lets real rewarded loads
 * play it. The others cover refusal: bad content gives a ScenarioFileError with line, key path and
 * reason, while a file that cannot be read gives a different kind of error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "Platform/AdServing/FullScreen/RewardedAd.h"
#include "Platform/AdServing/Native/AdLoader.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"
#include "Platform/AdServing/Scripting/Scenario.h"
#include "Platform/AdServing/Scripting/ScenarioFileError.h"
#include "tests/Platform/AdServing/AdServingTest.h"

namespace platform::adserving {
namespace {

using namespace std::chrono_literals;

// Latencies are in seconds, so 1.25 reads back as 1250ms. The loads of a unit are an ordered list,
// and units keep their order too, which the indices in the test rely on.
constexpr const char* kScenario = R"({
  "units": [
    {
      "adUnitId": "rewarded-unit",
      "format": "rewarded",
      "loads": [
        {"result": "noFill", "latency": 0.5},
        {
          "latency": 1.25,
          "servingNetwork": "AppLovin",
          "mediationChain": [{"network": "Meta", "latency": 0.25}, {"network": "AppLovin", "latency": 0.5}],
          "reward": {"amount": 2.5, "type": "gems"},
          "handlerThread": "background",
          "events": [
            {"after": 1, "event": "impression"},
            {"after": 2, "event": "paidEvent", "value": 0.0125, "currency": "USD", "precision": 3},
            {"after": 3, "event": "failPresentation", "errorCode": 11}
          ]
        }
      ]
    },
    {
      "adUnitId": "native-unit",
      "format": "native",
      "loads": [{"servingNetwork": "", "native": {"headline": "Hello", "icon": {"width": 32, "height": 32}}}]
    },
    {"adUnitId": "broken-unit", "format": "banner", "loads": [{"result": "error", "errorCode": 3}, {"neverCompletes": true}]}
  ]
})";

using ScenarioTest = AdServingTest;

TEST_F(ScenarioTest, AFileScriptsWhatEveryUnitDoes) {
  auto scenario = Scenario::read(kScenario);
  ASSERT_TRUE(scenario) << scenario.error()->localizedDescription();
  ASSERT_EQ(scenario->units().size(), 3u);

  const auto& rewarded = scenario->units()[0];
  EXPECT_EQ(rewarded.format, AdFormat::rewarded);
  ASSERT_EQ(rewarded.loads.size(), 2u);
  EXPECT_EQ(rewarded.loads[0].result, LoadResult::noFill);
  const ScriptedLoad& fill = rewarded.loads[1];
  EXPECT_EQ(fill.latency, 1250ms);
  // This is the time of the network that filled, AppLovin's own 0.5 from the mediation chain, not
  // Meta's 0.25 and not the 1.25 of the whole load.
  EXPECT_EQ(fill.responseInfo().loadedAdNetworkResponseInfo->latency, 0.5);
  EXPECT_EQ(fill.reward, (AdReward{*Decimal::fromString("2.5"), "gems"}));
  EXPECT_EQ(fill.handlerThread, CallbackThread::background);
  ASSERT_EQ(fill.events.size(), 3u);
  // 0.0125 has no exact binary form, so the amount is compared with a decimal built from text;
  // rounding on the way through a double must not show.
  EXPECT_EQ(fill.events[1].value.amount, *Decimal::fromString("0.0125"));
  EXPECT_EQ(fill.events[1].value.precision, 3);
  EXPECT_EQ(fill.events[2].errorCode, 11);

  const ScriptedLoad& native = scenario->units()[1].loads[0];
  EXPECT_FALSE(native.servingNetwork);
  EXPECT_EQ(native.nativeAssets.headline, "Hello");
  EXPECT_FALSE(native.nativeAssets.body) << "a file's native ad has only the assets it lists";
  EXPECT_FALSE(native.nativeAssets.media);
  EXPECT_EQ(native.nativeAssets.icon, (ui::Size{32, 32}));
  EXPECT_EQ(scenario->units()[2].loads[0].errorCode, 3);
  EXPECT_TRUE(scenario->units()[2].loads[1].neverCompletes);

  AdServingScript::shared().apply(*scenario);
  ErrorPtr first;
  std::shared_ptr<RewardedAd> ad;
  // Both loads start before time moves and take the unit's scripts in call order: this one gets
  // the no-fill due at 500ms, the next one the fill due at 1250ms.
  RewardedAd::load("rewarded-unit", nullptr, [&](auto, ErrorPtr error) { first = error; });
  RewardedAd::load("rewarded-unit", nullptr, [&](std::shared_ptr<RewardedAd> loaded, ErrorPtr) { ad = loaded; });
  // Enough only if the loads run side by side; one after the other they would need 1750ms.
  env.advanceBy(1250ms);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->errorCode(), 1);
  ASSERT_TRUE(ad);
  EXPECT_EQ(ad->adReward().type, "gems");
}

TEST_F(ScenarioTest, ABadFileIsRefusedWithItsLineAndKey) {
  // Here line counts from 1, key is the path to the offending value, and reason is a fragment to
  // be found in the error's reason, so the full wording may change.
  struct Case {
    std::string text;
    std::size_t line;
    std::string key;
    std::string reason;
  };
  const std::string unitStart = "{\"units\": [\n  {\"adUnitId\": \"u\", \"format\": \"banner\", \"loads\": [\n";
  const std::string unitEnd = "\n  ]}\n]}";
  for (const auto& c : {
           Case{"{\"units\": [\n  {\"adUnitId\": \"u\",,\n", 2, "units[0]", "not valid JSON"},
           Case{unitStart + "    {\"latency\": \"slow\"}" + unitEnd, 3, "units[0].loads[0].latency", "Double"},
           Case{unitStart + "    {\"latncy\": 1}" + unitEnd, 3, "units[0].loads[0].latncy", "Unknown key"},
           Case{unitStart + "    {\"latency\": -1}" + unitEnd, 3, "units[0].loads[0].latency", "at least 0"},
           Case{unitStart + "    {\n      \"result\": \"error\"\n    }" + unitEnd, 3, "units[0].loads[0].errorCode",
                "needs an errorCode"},
           Case{unitStart + "    {\"events\": [\n      {\"event\": \"explode\"}\n    ]}" + unitEnd, 4,
                "units[0].loads[0].events[0].event", "explode"},
           Case{unitStart + "    {\"events\": [{\"event\": \"paidEvent\", \"currency\": \"USD\"}]}" + unitEnd, 3,
                "units[0].loads[0].events[0]", "value"},
           Case{"{\"units\": [\n  {\"adUnitId\": \"u\", \"format\": \"mrec\", \"loads\": [{}]}\n]}", 2,
                "units[0].format", "mrec"},
           Case{"{\"units\": [\n  {\"adUnitId\": \"u\", \"format\": \"banner\", \"loads\": [{}]},\n"
                "  {\"adUnitId\": \"u\", \"format\": \"banner\", \"loads\": [{}]}\n]}",
                3, "units[1]", "twice"},
           Case{"{\"units\": [{\"adUnitId\": \"u\", \"format\": \"banner\", \"loads\": []}]}", 1, "units[0].loads",
                "at least one"},
           Case{"[]", 1, "", "Dictionary"},
       }) {
    auto scenario = Scenario::read(c.text);
    ASSERT_FALSE(scenario) << c.text;
    auto error = errorAs<ScenarioFileError>(scenario.error());
    ASSERT_TRUE(error) << c.text;
    EXPECT_EQ(error->line(), c.line) << error->localizedDescription();
    EXPECT_EQ(error->key(), c.key) << error->localizedDescription();
    EXPECT_NE(error->reason().find(c.reason), std::string::npos) << error->localizedDescription();
    // The line must also appear in the readable message, not just in the error's field.
    EXPECT_NE(error->localizedDescription().find("line " + std::to_string(c.line)), std::string::npos);
  }
}

TEST_F(ScenarioTest, AMissingFileFailsWithTheFileError) {
  auto scenario = Scenario::readFile(std::filesystem::temp_directory_path() / "kivo-no-such-scenario.json");
  ASSERT_FALSE(scenario);
  // A file that does not exist has no line or key to report, so the error must not be a
  // ScenarioFileError; callers can tell the two cases apart by type.
  EXPECT_FALSE(errorAs<ScenarioFileError>(scenario.error()));
}

}  // namespace
}  // namespace platform::adserving
