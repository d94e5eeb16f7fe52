/*
 * Checks the timeout operator on a clock the test moves by hand. Subscribing starts the
 * three-second interval, and each value reaching the operator restarts it. Deliveries wait on the
 * main run loop until runUntilIdle or advanceBy runs them, and are recorded with the second they
 * arrived.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/Reactive/CurrentValueSubject.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/TaskEnvironment.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

class TimeoutTest : public ::testing::Test {
 protected:
  // The filter sits before the timeout, so the subject's starting 0 neither counts as a value nor
  // restarts the interval.
  AnyCancellable subscribe(CurrentValueSubject<int, std::string>& subject) {
    return subject.publisher()
        .filter([](const int& v) { return v > 0; })
        .timeout(3s, "Timeout occurred")
        .sink(
            [&](const int& v) {
              events.push_back(std::to_string(v) + "@" + std::to_string(elapsed()));
              onMain.push_back(isMainThread());
            },
            [&](const Completion<std::string>& c) {
              events.push_back((c.isFinished() ? std::string("done") : c.error()) + "@" + std::to_string(elapsed()));
            });
  }
  // Adding 0.5 before the cast rounds to the nearest second, so 2.9999 reads as 3 and not 2.
  int elapsed() const { return static_cast<int>(env.clock().monotonicNow() - start + 0.5); }

  TaskEnvironment env;
  // Must stay below env, whose clock it reads: members are initialised in the order they are
  // declared.
  double start = env.clock().monotonicNow();
  std::vector<std::string> events;
  std::vector<bool> onMain;
};

TEST_F(TimeoutTest, FailsWhenNothingArrivesWithinTheIntervalOfTheSubscription) {
  CurrentValueSubject<int, std::string> subject(0);
  auto sub = subscribe(subject);
  env.advanceBy(2.9s);
  EXPECT_TRUE(events.empty());
  env.advanceBy(0.1s);
  EXPECT_EQ(events, (std::vector<std::string>{"Timeout occurred@3"}));
  subject.send(1);
  env.advanceBy(10s);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TimeoutTest, EachValueRestartsTheIntervalAndIsDeliveredOnTheMainRunLoop) {
  CurrentValueSubject<int, std::string> subject(0);
  auto sub = subscribe(subject);
  env.advanceBy(2s);
  // Sent from pool work, yet onMain must record true, because the value is handed over to the main
  // run loop.
  BackgroundPool::shared().post(TaskPriority::userInitiated, [&] { subject.send(1); });
  env.runUntilIdle();
  env.advanceBy(2s);
  // Sent at 4, this moves the deadline from 2 + 3 = 5 to 4 + 3 = 7.
  subject.send(2);
  env.runUntilIdle();
  env.advanceBy(2.9s);
  EXPECT_EQ(events, (std::vector<std::string>{"1@2", "2@4"}));
  env.advanceBy(0.1s);
  EXPECT_EQ(events, (std::vector<std::string>{"1@2", "2@4", "Timeout occurred@7"}));
  EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
}

TEST_F(TimeoutTest, CancelFromInsideTheHandlerStopsTheTimerAndLaterValues) {
  CurrentValueSubject<int, std::string> subject(0);
  AnyCancellable sub;
  int values = 0;
  bool completed = false;
  // No filter here, so the current 0 counts as a value. Its delivery is deferred, which lets sub
  // be assigned before the handler cancels it.
  sub = subject.publisher().timeout(3s, "t").sink(
      [&](const int&) {
        ++values;
        sub.cancel();
      },
      [&](const Completion<std::string>&) { completed = true; });
  env.runUntilIdle();  // the current value 0 arrives; the handler cancels
  subject.send(5);
  env.advanceBy(10s);
  EXPECT_EQ(values, 1);
  EXPECT_FALSE(completed);
}

TEST_F(TimeoutTest, DroppedSubscriptionNeverFires) {
  CurrentValueSubject<int, std::string> subject(0);
  { auto sub = subscribe(subject); }
  env.advanceBy(10s);
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace platform
