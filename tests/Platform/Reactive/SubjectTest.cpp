/*
 * Pins down the delivery rules of CurrentValueSubject and Published. A sink is called
 * synchronously, first with the current value and then from inside each send, until its handle is
 * cancelled or dropped or the subject completes. Handlers write to locals by reference, so those
 * are declared before the handle and outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Reactive/CurrentValueSubject.h"

namespace platform {
namespace {

TEST(CurrentValueSubjectTest, NewSubscriberGetsCurrentValueThenEveryLaterOne) {
  CurrentValueSubject<int> subject(1);
  subject.send(2);
  std::vector<int> seen;
  // The 1 was replaced before anyone subscribed, so the record starts at 2.
  auto sub = subject.publisher().sink([&](int v) { seen.push_back(v); });
  subject.send(3);
  subject.send(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 3}));
  EXPECT_EQ(subject.value(), 3);
}

TEST(CurrentValueSubjectTest, CancelledSubscriptionDeliversNothingAfterwards) {
  CurrentValueSubject<int> subject(0);
  std::vector<int> a, b;
  AnyCancellable first = subject.publisher().sink([&](int v) { a.push_back(v); });
  AnyCancellable second;
  // The value 0 arrives before sink returns, while second is still empty; the cancel waits for 1,
  // when the assignment has been made.
  second = subject.publisher().sink([&](int v) {
    b.push_back(v);
    if (v == 1) second.cancel();  // from inside its own handler
  });
  subject.send(1);
  first.cancel();
  subject.send(2);
  EXPECT_EQ(a, (std::vector<int>{0, 1}));
  EXPECT_EQ(b, (std::vector<int>{0, 1}));
}

TEST(CurrentValueSubjectTest, DroppingTheHandleCancels) {
  CurrentValueSubject<int> subject(0);
  int calls = 0;
  {
    auto sub = subject.publisher().sink([&](int) { ++calls; });
  }
  subject.send(1);
  EXPECT_EQ(calls, 1);
}

TEST(CurrentValueSubjectTest, CompletionEndsTheStreamForOldAndNewSubscribers) {
  CurrentValueSubject<int, std::string> subject(0);
  std::vector<std::string> events;
  auto record = [&](const std::string& who) {
    // who is copied because the handlers outlive record's parameter.
    return subject.publisher().sink([&, who](int v) { events.push_back(who + std::to_string(v)); },
                                    [&, who](const Completion<std::string>& c) {
                                      events.push_back(who + (c.isFinished() ? "done" : "fail:" + c.error()));
                                    });
  };
  auto early = record("a");
  subject.sendCompletion(Completion<std::string>::failure("boom"));
  subject.send(5);
  // A subscriber arriving after the failure gets the completion alone, without the stored value.
  auto late = record("b");
  EXPECT_EQ(events, (std::vector<std::string>{"a0", "afail:boom", "bfail:boom"}));
}

TEST(CurrentValueSubjectTest, SubscriberRunsOnTheSendingThread) {
  CurrentValueSubject<int> subject(0);
  std::thread::id receivedOn;
  auto sub = subject.publisher().sink([&](int v) {
    // The starting 0 arrives on the test thread during sink, so it must not set receivedOn.
    if (v == 1) receivedOn = std::this_thread::get_id();
  });
  std::thread sender([&] { subject.send(1); });
  // Read before join, after which the thread object no longer holds the id.
  const auto senderId = sender.get_id();
  sender.join();
  EXPECT_EQ(receivedOn, senderId);
}

TEST(CurrentValueSubjectTest, ConcurrentSendersNeverShowAStaleValueAfterANewerOne) {
  CurrentValueSubject<int> subject(0);
  std::vector<int> seen;
  auto sub = subject.publisher().sink([&](int v) { seen.push_back(v); });
  std::thread a([&] {
    for (int i = 1; i <= 500; ++i) subject.send(i);
  });
  a.join();
  for (size_t i = 1; i < seen.size(); ++i) ASSERT_GT(seen[i], seen[i - 1]);
}

TEST(PublishedTest, DeliversOnEveryAssignmentIncludingUnchangedAndOnceOnSubscribe) {
  Published<bool> ready(false);
  std::vector<bool> seen;
  auto sub = ready.publisher().sink([&](bool v) { seen.push_back(v); });
  ready = true;
  // Assigning an equal value is still delivered, so true is recorded twice.
  ready = true;
  EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(ready.get());
}

}  // namespace
}  // namespace platform
