#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Internal/KivoKeyManager.h"
#include "Kivo/Core/Plugins/Internal/HasPlugin.h"
#include "Kivo/Core/Plugins/Internal/PluginEvent.h"
#include "Kivo/Core/Plugins/Internal/SupportedPluginIdentifier.h"
#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/KivoAdListenerInternal.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/LogCapture.h"
#include "tests/Support/PluginToken.h"

namespace kivo {
namespace {

constexpr const char* kAppKey = "host-app-key";

std::string sealed(std::string_view text, std::string_view key) {
  return KivoCrypto::encryptToBase64(platform::bytesOf(text), key).value_or("");
}

struct Delivery {
  std::optional<std::string> text;
  bool onMainThread;
};

class TestPlugin final : public KivoPlugin {
 public:
  TestPlugin(std::string token, std::string name) : token_(std::move(token)), name_(std::move(name)) {}

  std::string identifier() const override { return token_; }
  std::string version() const override { return "2.0.0"; }
  std::string name() const override { return name_; }
  std::string description() const override { return "revenue reporting"; }
  std::string requiredKivoVersion() const override { return "1.2.0"; }
  EventHandler eventHandler() const override {
    return [deliveries = deliveries_](const std::optional<std::string>& text) {
      deliveries->push_back({text, platform::isMainThread()});
    };
  }

  const std::vector<Delivery>& deliveries() const { return *deliveries_; }

 private:
  std::string token_;
  std::string name_;
  std::shared_ptr<std::vector<Delivery>> deliveries_ = std::make_shared<std::vector<Delivery>>();
};

class PluginOwner final : public PluginRegisterble, public HasPlugin, public std::enable_shared_from_this<PluginOwner> {
 public:
  std::shared_ptr<KivoPlugin> plugin() const override { return plugin_; }
  void setPlugin(std::shared_ptr<KivoPlugin> plugin) override { plugin_ = std::move(plugin); }

 protected:
  std::weak_ptr<HasPlugin> weakPluginOwner() override { return weak_from_this(); }

 private:
  std::shared_ptr<KivoPlugin> plugin_;
};

class PluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.writeInfoPlist({{"KivoAppKey", kAppKey}}));
    platform::TaskEnvironment::resetProcessState();
    KivoKeyManager::shared();  // its own log line stays out of the captured ones
  }
  void TearDown() override { platform::TaskEnvironment::resetProcessState(); }

  static std::shared_ptr<TestPlugin> plugin(std::string token, std::string name = "Partner") {
    return std::make_shared<TestPlugin>(std::move(token), std::move(name));
  }

  // The lines written while `action` runs, log lines without their time stamps.
  template <class Action>
  static std::vector<std::string> logLines(Action action) {
    KivoLogger::setCurrentLevel(KivoLogLevel::debug);
    testing::LogCapture log;
    action();
    KivoLogger::setCurrentLevel(KivoLogLevel::off);
    return log.lines();
  }

  static nlohmann::json decrypted(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    const auto plaintext = KivoCrypto::decryptBase64(*text, kAppKey);
    if (!plaintext) return "<not decryptable>";
    return nlohmann::json::parse(platform::stringOf(*plaintext));
  }

  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
};

TEST_F(PluginTest, TheSupportedIdentifierIsABuildSettingOfElevenCharacters) {
  EXPECT_EQ(supportedPluginIdentifier().size(), 11u);
  EXPECT_EQ(KivoCrypto::decryptBase64(testing::makePluginToken(kAppKey), kAppKey),
            platform::bytesOf(supportedPluginIdentifier()));
}

TEST_F(PluginTest, AcceptsOnlyTheSupportedIdentifierUnderTheAppKey) {
  const std::string identifier(supportedPluginIdentifier());
  std::string upper = identifier;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  struct Case {
    const char* name;
    std::string token;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"the supported identifier", testing::makePluginToken(kAppKey), true},
      {"with surrounding blanks", "\n " + testing::makePluginToken(kAppKey) + " \n", true},
      {"another app key", testing::makePluginToken("another-app-key"), false},
      {"not base64", "not base64 at all!", false},
      {"plain identifier", identifier, false},
      {"other text", sealed("other-text!", kAppKey), false},
      {"a prefix", sealed(identifier.substr(0, 10), kAppKey), false},
      {"longer", sealed(identifier + " ", kAppKey), false},
      {"other case", sealed(upper, kAppKey), upper == identifier},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto owner = std::make_shared<PluginOwner>();
    auto candidate = plugin(c.token);
    const auto lines = logLines([&] { owner->registerPlugin(candidate); });
    EXPECT_EQ(owner->plugin() == candidate, c.accepted);
    EXPECT_EQ(lines, std::vector<std::string>{c.accepted ? "DEBUG Registered plugin: Partner"
                                                         : "DEBUG Not supported plugin: Partner need Kivo SDK "
                                                           "version : 1.2.0"});
  }
}

TEST_F(PluginTest, AnAcceptedPluginReplacesTheLastAndARefusedOneChangesNothing) {
  auto owner = std::make_shared<PluginOwner>();
  auto first = plugin(testing::makePluginToken(kAppKey), "First");
  auto second = plugin(testing::makePluginToken(kAppKey), "Second");
  owner->registerPlugin(first);
  owner->registerPlugin(second);
  EXPECT_EQ(owner->plugin(), second);
  owner->registerPlugin(plugin(testing::makePluginToken("another-app-key"), "Refused"));
  EXPECT_EQ(owner->plugin(), second);

  // An owner that keeps no plugin still checks and logs.
  struct RegisterOnly final : PluginRegisterble {};
  RegisterOnly registerOnly;
  EXPECT_EQ(logLines([&] { registerOnly.registerPlugin(first); }),
            std::vector<std::string>{"DEBUG Registered plugin: First"});
}

TEST_F(PluginTest, EventTextDecryptsToTheEventJson) {
  struct Case {
    const char* name;
    KivoAdInfo adInfo;
    KivoRevenueInfo revenue;
    nlohmann::json expected;
  };
  const std::vector<Case> cases = {
      {"rewarded with latency",
       KivoAdInfoInternal::make(KivoAdFormat::rewarded, "unit-r", 85.5, "AppLovin"),
       {*platform::Decimal::fromString("1.05"), "USD", PrecisionType::exact},
       {{"adInfo", {{"adFormat", "rewarded"}, {"adUnitId", "unit-r"}, {"latency", 85.5}}},
        {"revenueInfo", {{"value", "1.05"}, {"currencyCode", "USD"}, {"precisionType", 3}}}}},
      {"banner without latency, tiny value in plain notation",
       KivoAdInfoInternal::make(KivoAdFormat::banner, "unit-b", std::nullopt, std::nullopt),
       {*platform::Decimal::fromString("1e-7"), "KRW", PrecisionType::estimated},
       {{"adInfo", {{"adFormat", "banner"}, {"adUnitId", "unit-b"}, {"latency", 0}}},
        {"revenueInfo", {{"value", "0.0000001"}, {"currencyCode", "KRW"}, {"precisionType", 1}}}}},
      {"light popup",
       KivoAdInfoInternal::make(KivoAdFormat::lightPopup, "unit-l", 12, std::nullopt),
       {platform::Decimal(2), "EUR", PrecisionType::unknown},
       {{"adInfo", {{"adFormat", "lightPopup"}, {"adUnitId", "unit-l"}, {"latency", 12}}},
        {"revenueInfo", {{"value", "2"}, {"currencyCode", "EUR"}, {"precisionType", 0}}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestPlugin receiver("token", "Partner");
    sendPluginEvent(receiver, c.adInfo, c.revenue);
    sendPluginEvent(receiver, c.adInfo, c.revenue);
    ASSERT_EQ(receiver.deliveries().size(), 2u);
    EXPECT_EQ(decrypted(receiver.deliveries()[0].text), c.expected);
    EXPECT_EQ(decrypted(receiver.deliveries()[1].text), c.expected);
    EXPECT_NE(receiver.deliveries()[0].text, receiver.deliveries()[1].text);  // a fresh nonce each
  }
}

TEST_F(PluginTest, EventsThatCannotBeBuiltAreDroppedWithAnErrorLine) {
  TestPlugin receiver("token", "Partner");
  const KivoRevenueInfo revenue{platform::Decimal(1), "USD", PrecisionType::exact};
  EXPECT_EQ(logLines([&] { sendPluginEvent(receiver, std::nullopt, revenue); }),
            std::vector<std::string>{"ERROR Ad info is nil, cannot send event"});

  const auto broken =
      KivoAdInfoInternal::make(KivoAdFormat::native, "unit-n", std::numeric_limits<double>::quiet_NaN(), std::nullopt);
  const auto lines = logLines([&] { sendPluginEvent(receiver, broken, revenue); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("ERROR Failed to process event data: ")) << lines[0];
  EXPECT_TRUE(receiver.deliveries().empty());
}

TEST_F(PluginTest, ForwarderSendsToTheOwnersCurrentPluginOnTheMainThread) {
  auto owner = std::make_shared<PluginOwner>();
  KivoAdListener<int> listener;
  KivoAdListenerInternal::onAdInternalEvent(listener) = [](const auto&, const auto&) { FAIL() << "replaced"; };
  owner->installPluginForwarder(listener);
  const auto forward = KivoAdListenerInternal::onAdInternalEvent(listener);
  const auto adInfo = KivoAdInfoInternal::make(KivoAdFormat::interstitial, "unit-i", 40, std::nullopt);
  const KivoRevenueInfo revenue{*platform::Decimal::fromString("0.3"), "USD", PrecisionType::publisherProvided};
  auto paidEventFromTheAdServingSdk = [&] {
    platform::BackgroundPool::shared().post(platform::TaskPriority::utility, [&] { forward(adInfo, revenue); });
    env.runUntilIdle();
  };

  paidEventFromTheAdServingSdk();  // no plugin yet: dropped

  // Registered after the ad was loaded: still receives the ad's events.
  auto first = plugin(testing::makePluginToken(kAppKey), "First");
  owner->registerPlugin(first);
  paidEventFromTheAdServingSdk();
  ASSERT_EQ(first->deliveries().size(), 1u);
  EXPECT_TRUE(first->deliveries()[0].onMainThread);
  EXPECT_EQ(decrypted(first->deliveries()[0].text)["revenueInfo"]["value"], "0.3");

  auto second = plugin(testing::makePluginToken(kAppKey), "Second");
  owner->registerPlugin(second);
  paidEventFromTheAdServingSdk();
  EXPECT_EQ(first->deliveries().size(), 1u);
  EXPECT_EQ(second->deliveries().size(), 1u);

  // The forwarder does not keep its owner.
  owner.reset();
  paidEventFromTheAdServingSdk();
  EXPECT_EQ(second->deliveries().size(), 1u);
}

}  // namespace
}  // namespace kivo
