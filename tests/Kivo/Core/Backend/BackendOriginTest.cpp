#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Backend/Internal/BackendOrigin.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "tests/Support/LogCapture.h"

namespace kivo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using Environment = KivoConfiguration::Environment;

class BackendOriginTest : public ::testing::Test {
 protected:
  void SetUp() override { KivoLogger::setCurrentLevel(KivoLogLevel::error); }
  void TearDown() override { KivoLogger::setCurrentLevel(KivoLogLevel::off); }

  // The origin chosen for a bundle whose Info.plist holds `value` (or nothing), and the lines written.
  std::pair<std::string, std::vector<std::string>> select(const std::optional<platform::PlistValue>& value,
                                                          Environment environment) {
    platform::testing::TemporaryAppRoot root;
    platform::PlistDictionary info{{"KivoAppKey", "key"}};
    if (value) info.emplace(BackendOrigin::kInfoPlistKey, *value);
    EXPECT_TRUE(root.writeInfoPlist(info).ok());
    const platform::Bundle bundle(root.bundleDirectory());
    testing::LogCapture log;
    std::string origin = BackendOrigin::select(environment, bundle);
    return {origin, log.lines()};
  }
};

TEST_F(BackendOriginTest, WithoutAnOverrideTheEnvironmentChoosesTheCompiledInHttpsOrigin) {
  EXPECT_EQ(select(std::nullopt, Environment::production),
            std::make_pair(std::string(BackendOrigin::kProduction), std::vector<std::string>()));
  EXPECT_EQ(select(std::nullopt, Environment::development),
            std::make_pair(std::string(BackendOrigin::kDevelopment), std::vector<std::string>()));
  EXPECT_TRUE(std::string(BackendOrigin::kProduction).starts_with("https://"));
  EXPECT_TRUE(std::string(BackendOrigin::kDevelopment).starts_with("https://"));
}

TEST_F(BackendOriginTest, AnHttpsOriginOrAPlainHttpLoopbackOriginIsUsed) {
  struct Case {
    const char* value;
    const char* origin;
  };
  for (const Case& c : {
           Case{"https://backend.example.com", "https://backend.example.com"},
           Case{"https://backend.example.com:8443/", "https://backend.example.com:8443"},
           Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
           Case{"http://localhost:8080/", "http://localhost:8080"},
           Case{"http://LocalHost", "http://LocalHost"},
           Case{"http://[::1]:9000", "http://[::1]:9000"},
       }) {
    SCOPED_TRACE(c.value);
    for (const Environment environment : {Environment::production, Environment::development}) {
      const auto [origin, log] = select(platform::PlistValue(c.value), environment);
      EXPECT_EQ(origin, c.origin);
      EXPECT_THAT(log, IsEmpty());
    }
  }
}

TEST_F(BackendOriginTest, AnyOtherOverrideIsIgnoredWithOneErrorLine) {
  for (const platform::PlistValue& value : std::vector<platform::PlistValue>{
           "http://backend.example.com",    // the app key would cross the network in the clear
           "http://127.0.0.1.nip.io:8080",  // a name that only starts like a loopback address
           "http://localhost.example.com",
           "ftp://127.0.0.1",
           "https://backend.example.com/api/v1",  // the SDK appends the path itself
           "https://backend.example.com?env=dev",
           "backend.example.com",
           "",
           42,
       }) {
    const auto [origin, log] = select(value, Environment::development);
    SCOPED_TRACE(value.string().value_or("(not a text)"));
    EXPECT_EQ(origin, BackendOrigin::kDevelopment);
    EXPECT_THAT(log,
                ElementsAre(StartsWith("ERROR Ignoring KivoApiBaseURL \"" + value.string().value_or("") + "\": ")));
  }
}

// A refused value is written with its user info masked: a password never reaches the log.
TEST_F(BackendOriginTest, ARefusedOverrideIsWrittenWithoutItsUserInfo) {
  struct Case {
    const char* value;
    const char* shown;
  };
  for (const Case& c : {
           Case{"https://user@backend.example.com", "https://***@backend.example.com"},
           Case{"https://user:s3cret@backend.example.com:8443", "https://***@backend.example.com:8443"},
           Case{"http://admin:s3cret@127.0.0.1:8080/api", "http://***@127.0.0.1:8080/api"},
           Case{"https://user:pa/ss?w#rd@backend.example.com", "https://***@backend.example.com"},
           Case{"user:s3cret@backend.example.com", "***@backend.example.com"},
       }) {
    SCOPED_TRACE(c.value);
    const auto [origin, log] = select(platform::PlistValue(c.value), Environment::production);
    EXPECT_EQ(origin, BackendOrigin::kProduction);
    EXPECT_THAT(log, ElementsAre(StartsWith("ERROR Ignoring KivoApiBaseURL \"" + std::string(c.shown) + "\": ")));
  }
}

// The SDK reads the key while it is built, before a host can set the level: the refusal waits for
// the level that shows it, and is written once.
TEST_F(BackendOriginTest, ARefusalMadeWhileLoggingIsOffIsWrittenOnceLoggingIsOn) {
  KivoLogger::setCurrentLevel(KivoLogLevel::off);
  const auto [origin, log] = select(platform::PlistValue("http://backend.example.com"), Environment::production);
  EXPECT_EQ(origin, BackendOrigin::kProduction);
  EXPECT_THAT(log, IsEmpty());

  testing::LogCapture later;
  KivoLogger::setCurrentLevel(KivoLogLevel::debug);
  KivoLogger::setCurrentLevel(KivoLogLevel::off);
  KivoLogger::setCurrentLevel(KivoLogLevel::error);
  EXPECT_THAT(later.lines(), ElementsAre("ERROR Ignoring KivoApiBaseURL \"http://backend.example.com\": https is "
                                         "required (http only for 127.0.0.1, ::1 or localhost)"));
}

}  // namespace
}  // namespace kivo
