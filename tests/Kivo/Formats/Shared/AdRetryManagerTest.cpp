#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Kivo/Formats/Shared/Internal/AdRetryManager.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/LogCapture.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

class AdRetryManagerTest : public ::testing::Test {
 protected:
  AdRetryManagerTest() { KivoLogger::setCurrentLevel(KivoLogLevel::debug); }
  ~AdRetryManagerTest() override { platform::TaskEnvironment::resetProcessState(); }

  double now() const { return env.clock().monotonicNow(); }

  // Every retry fails again, as a unit that never fills: the gaps between retries, in seconds.
  std::vector<double> failRepeatedly(AdRetryManager& retry, int failures) {
    std::vector<double> gaps;
    double failedAt = now();
    std::function<void()> fail = [&] {
      retry.scheduleRetry("배너", [&] {
        gaps.push_back(now() - failedAt);
        failedAt = now();
      });
    };
    for (int i = 0; i < failures; ++i) {
      fail();
      env.fastForwardUntilNoTasksRemain();
    }
    return gaps;
  }

  platform::TaskEnvironment env;
};

TEST_F(AdRetryManagerTest, TenRetriesBackOffByHalfAgainThenTheEleventhFailureGivesUpWithOneLine) {
  auto retry = std::make_shared<AdRetryManager>();
  testing::LogCapture log;
  const auto gaps = failRepeatedly(*retry, 11);
  const std::vector<double> expected = {1.0,     1.5,       2.25,       3.375,       5.0625,
                                        7.59375, 11.390625, 17.0859375, 25.62890625, 38.443359375};
  ASSERT_EQ(gaps.size(), expected.size());
  for (std::size_t k = 0; k < gaps.size(); ++k) EXPECT_NEAR(gaps[k], expected[k], 1e-9) << "retry " << k;
  EXPECT_EQ(log.messages(KivoLogLevel::error),
            std::vector<std::string>{"🚫 배너 최대 재시도 횟수 초과 - 단위 총 10회 시도 후 포기"});
  EXPECT_EQ(retry->retryCount(), 0);
  EXPECT_FALSE(retry->isRetryPending());

  // The next failure starts from the first delay again.
  const auto again = failRepeatedly(*retry, 1);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_NEAR(again[0], 1.0, 1e-9);
}

TEST_F(AdRetryManagerTest, DelaysStopAtTheCapWhenAPolicyAllowsMoreRetries) {
  auto retry = std::make_shared<AdRetryManager>(AdRetryPolicy{.maxRequestRetryCount = 12});
  const auto gaps = failRepeatedly(*retry, 12);
  ASSERT_EQ(gaps.size(), 12u);
  EXPECT_NEAR(gaps[10], 57.6650390625, 1e-9);
  EXPECT_NEAR(gaps[11], 60.0, 1e-9);
}

TEST_F(AdRetryManagerTest, OneRetryAtATimeAndOnlyFiredRetriesCount) {
  auto retry = std::make_shared<AdRetryManager>();
  int fired = 0;
  retry->scheduleRetry("네이티브", [&] { ++fired; });
  retry->cancelRetry();
  env.advanceBy(2s);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(retry->retryCount(), 0);

  retry->scheduleRetry("네이티브", [&] { fired += 10; });
  retry->scheduleRetry("네이티브", [&] { ++fired; });
  EXPECT_EQ(env.pendingTimerCount(), 1u);
  env.advanceBy(1s);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(retry->retryCount(), 1);
}

TEST_F(AdRetryManagerTest, RetriesFireWhileTheUserScrolls) {
  auto retry = std::make_shared<AdRetryManager>();
  int fired = 0;
  platform::MainRunLoop::shared().setMode(platform::RunLoopMode::tracking);
  retry->scheduleRetry("배너", [&] { ++fired; });
  env.advanceBy(1s);
  platform::MainRunLoop::shared().setMode(platform::RunLoopMode::defaultMode);
  EXPECT_EQ(fired, 1);
}

TEST_F(AdRetryManagerTest, ARetryPendingWhenItsManagerGoesNeverFires) {
  auto retry = std::make_shared<AdRetryManager>();
  int fired = 0;
  retry->scheduleRetry("배너", [&] { ++fired; });
  retry.reset();
  env.advanceBy(60s);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(env.pendingTimerCount(), 0u);
}

}  // namespace
}  // namespace kivo
