#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Core/Backend/Internal/NetworkError.h"
#include "Kivo/Values/KivoError.h"
#include "tests/Kivo/Core/Backend/KivoApiFixture.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

using devserver::Endpoint;
using testing::appInfoFrom;
using testing::Outcome;

constexpr const char* kStaleAppInfo =
    R"({"adUnits":[{"kivoAdUnitId":"cached-1","mediationAdUnitId":"ca-app-pub-9/9","name":"Old","type":"native"}],)"
    R"("feeRate":0.25})";

// The reply of the backend fixture, whichever way its keys came.
void expectTheReply(const KivoAppInfo& appInfo, bool withSdkConfig) {
  const auto fee = platform::Decimal::fromDouble(0.3);
  EXPECT_EQ(appInfo.feeRate, fee);
  ASSERT_EQ(appInfo.adUnits.size(), 2u);
  EXPECT_EQ(appInfo.adUnits[0], (KivoAdUnitItem{"banner-1", "ca-app-pub-1/1", "Home banner", "banner", 45.0, fee}));
  EXPECT_EQ(appInfo.adUnits[1], (KivoAdUnitItem{"rewarded-1", "ca-app-pub-1/2", "Reward", "rewarded", 30.0, fee}));
  if (withSdkConfig) {
    ASSERT_TRUE(appInfo.sdkConfig);
    EXPECT_TRUE(appInfo.sdkConfig->enableMarkerCheckpoints);
  } else {
    EXPECT_FALSE(appInfo.sdkConfig);
  }
}

void expectMaxRetriesExceeded(const platform::ErrorPtr& error, int limit) {
  const auto networkError = platform::errorAs<NetworkError>(error);
  ASSERT_TRUE(networkError) << (error ? error->localizedDescription() : "no error");
  EXPECT_EQ(networkError->kind(), NetworkError::Kind::maxRetriesExceeded);
  EXPECT_EQ(networkError->limit(), limit);
}

class KivoApiAppInfoTest : public testing::KivoApiFixture {};

TEST_F(KivoApiAppInfoTest, EveryRemoteSuccessReplacesTheCacheWithoutTheSdkConfigurationAndLeavesNoFlag) {
  for (const bool startUp : {true, false}) {
    SCOPED_TRACE(startUp ? "start-up" : "resynchronisation");
    api_->saveAppInfoToCache(appInfoFrom(kStaleAppInfo));
    Outcome<KivoAppInfo> fetched;
    captureLog();
    if (startUp) {
      api_->fetchAppInfo(fetched.callback());
    } else {
      api_->fetchRemoteAppInfo(3, 0.5, 1.0, fetched.callback());
    }
    env_->runUntilIdle();

    EXPECT_TRUE(errorLines().empty());
    ASSERT_EQ(fetched.calls, 1);
    ASSERT_TRUE(fetched.result->ok()) << fetched.error()->localizedDescription();
    expectTheReply(fetched.result->value(), true);
    EXPECT_FALSE(std::filesystem::exists(configFetchFlag()));

    const auto cached = cachedJson();
    ASSERT_TRUE(cached);
    EXPECT_FALSE(cached->contains("sdkConfig"));
    const auto reread = api_->loadCachedAppInfo();
    ASSERT_TRUE(reread);
    expectTheReply(*reread, false);
  }
  EXPECT_EQ(requestsSent(), 2u);
}

// Backend down at start-up: three attempts, waits of 2, 4 and 8 seconds after them, then the cache.
TEST_F(KivoApiAppInfoTest, WithTheBackendDownTheStartUpWaitsOutEveryAttemptThenFallsBackToTheCache) {
  enum class Cache { scrambled, none, unscrambled };
  struct Case {
    Cache cache;
    bool servedFromCache;
  };
  takeBackendDown();
  for (const Case& c : {Case{Cache::scrambled, true}, Case{Cache::none, false}, Case{Cache::unscrambled, false}}) {
    SCOPED_TRACE(static_cast<int>(c.cache));
    const auto defaults = platform::UserDefaults::standard();
    ASSERT_TRUE(defaults->remove(KivoApi::kCacheKey).ok());
    if (c.cache == Cache::scrambled) api_->saveAppInfoToCache(appInfoFrom(kStaleAppInfo));
    if (c.cache == Cache::unscrambled) {
      ASSERT_TRUE(defaults->set(KivoApi::kCacheKey, platform::bytesOf(kStaleAppInfo)).ok());
    }
    const std::size_t sentBefore = requestsSent();
    auto attempts = [&] { return requestsSent() - sentBefore; };

    Outcome<KivoAppInfo> fetched;
    captureLog();
    api_->fetchAppInfo(fetched.callback());
    env_->runUntilIdle();
    EXPECT_EQ(attempts(), 1u);
    EXPECT_EQ(configFetchStage(), (ConfigFetchMetadata{StageResult::inProgress, std::nullopt}));
    env_->advanceBy(2s);
    EXPECT_EQ(attempts(), 2u);
    env_->advanceBy(4s);
    EXPECT_EQ(attempts(), 3u);
    env_->advanceBy(7.999s);
    EXPECT_FALSE(fetched.done());
    env_->advanceBy(0.001s);
    const auto lines = errorLines();

    ASSERT_EQ(fetched.calls, 1);
    EXPECT_EQ(attempts(), 3u);
    EXPECT_FALSE(std::filesystem::exists(configFetchFlag()));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "NetworkClient: Max retries exceeded 3");
    if (c.servedFromCache) {
      ASSERT_TRUE(fetched.result->ok());
      const auto fee = platform::Decimal::fromDouble(0.25);
      EXPECT_EQ(fetched.result->value().adUnits,
                (std::vector<KivoAdUnitItem>{{"cached-1", "ca-app-pub-9/9", "Old", "native", 30.0, fee}}));
      EXPECT_EQ(fetched.result->value().feeRate, fee);
      EXPECT_FALSE(fetched.result->value().sdkConfig);
    } else {
      expectMaxRetriesExceeded(fetched.error(), 3);
    }
    if (c.cache == Cache::unscrambled) {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_TRUE(lines[1].starts_with("Failed to decode ad units from cache: dataCorrupted")) << lines[1];
      EXPECT_EQ(defaults->data(KivoApi::kCacheKey), platform::bytesOf(kStaleAppInfo));  // left as it was
    } else {
      EXPECT_EQ(lines.size(), 1u);
    }
  }
}

// Its caller is already a background task: the fetch starts there, with no task of its own, so its
// marker is on disk when the call returns.
TEST_F(KivoApiAppInfoTest, TheStartUpFetchBeginsInTheCallersTask) {
  Outcome<KivoAppInfo> fetched;
  api_->fetchAppInfo(fetched.callback());
  EXPECT_EQ(configFetchStage(), (ConfigFetchMetadata{StageResult::inProgress, std::nullopt}));
  env_->runUntilIdle();
  ASSERT_EQ(fetched.calls, 1);
  EXPECT_TRUE(fetched.result->ok());
}

TEST_F(KivoApiAppInfoTest, AReplyThatDoesNotDecodeIsAFailedAttemptFollowedByOneTwoSecondWait) {
  struct Case {
    const char* name;
    std::function<void()> injectFault;
    std::size_t errorLines;
  };
  for (const Case& c : {
           Case{"not JSON", [this] { answerNotJsonNext(Endpoint::init); }, 0},
           Case{"204, no body", [this] { failNext(Endpoint::init, 204); }, 0},
           Case{"500", [this] { failNext(Endpoint::init, 500); }, 1},
       }) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(platform::UserDefaults::standard()->remove(KivoApi::kCacheKey).ok());
    c.injectFault();
    const std::size_t sentBefore = requestsSent();
    Outcome<KivoAppInfo> fetched;
    captureLog();
    api_->fetchAppInfo(fetched.callback());
    env_->runUntilIdle();
    env_->advanceBy(1.999s);
    EXPECT_EQ(requestsSent() - sentBefore, 1u);
    EXPECT_FALSE(fetched.done());
    env_->advanceBy(0.001s);

    EXPECT_EQ(errorLines().size(), c.errorLines);
    EXPECT_EQ(requestsSent() - sentBefore, 2u);
    ASSERT_EQ(fetched.calls, 1);
    ASSERT_TRUE(fetched.result->ok());
    expectTheReply(fetched.result->value(), true);
    EXPECT_TRUE(cachedJson());
  }
}

TEST_F(KivoApiAppInfoTest, AFailedResynchronisationNeverReadsTheCache) {
  api_->saveAppInfoToCache(appInfoFrom(kStaleAppInfo));
  const auto cacheBefore = platform::UserDefaults::standard()->data(KivoApi::kCacheKey);
  failNext(Endpoint::init, 500, 3);
  Outcome<KivoAppInfo> fetched;
  captureLog();
  api_->fetchRemoteAppInfo(3, 0.5, 1.0, fetched.callback());
  env_->runUntilIdle();
  for (const std::size_t attempts : {1u, 2u, 3u}) {
    EXPECT_EQ(requestsSent(), attempts);
    EXPECT_FALSE(fetched.done());
    env_->advanceBy(0.5s);
  }
  const auto lines = errorLines();

  ASSERT_EQ(fetched.calls, 1);
  expectMaxRetriesExceeded(fetched.error(), 3);
  ASSERT_EQ(lines.size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].starts_with("NetworkClient: Invalid response ")) << lines[i];
  EXPECT_EQ(lines[3], "NetworkClient: Max retries exceeded 3");
  EXPECT_EQ(platform::UserDefaults::standard()->data(KivoApi::kCacheKey), cacheBefore);
}

TEST_F(KivoApiAppInfoTest, NoAttemptsAllowedMeansNoRequest) {
  for (const int maxRetries : {0, -1}) {
    Outcome<KivoAppInfo> fetched;
    captureLog();
    api_->fetchRemoteAppInfo(maxRetries, 0.5, 1.0, fetched.callback());
    env_->runUntilIdle();

    EXPECT_EQ(errorLines(),
              std::vector<std::string>{"NetworkClient: Max retries exceeded " + std::to_string(maxRetries)});
    ASSERT_EQ(fetched.calls, 1);
    expectMaxRetriesExceeded(fetched.error(), maxRetries);
  }
  EXPECT_EQ(requestsSent(), 0u);
}

TEST_F(KivoApiAppInfoTest, TheAttemptLoopDoesNotKeepTheClientAlive) {
  failNext(Endpoint::init, 500);
  Outcome<KivoAppInfo> fetched;
  api_->requestWithRetry(3, 2.0, 2.0, fetched.callback());
  env_->runUntilIdle();
  ASSERT_EQ(requestsSent(), 1u);
  const std::weak_ptr<KivoApi> weak = api_;
  api_.reset();
  EXPECT_TRUE(weak.expired());

  env_->advanceBy(2s + 4s + 7.999s);
  EXPECT_FALSE(fetched.done());
  env_->advanceBy(0.001s);
  EXPECT_EQ(requestsSent(), 1u);
  ASSERT_EQ(fetched.calls, 1);
  expectMaxRetriesExceeded(fetched.error(), 3);
}

}  // namespace
}  // namespace kivo
