/*
 * Checks whom a NotificationCenter calls, on which thread, and when removal takes effect.
 * Observers are matched by name and optionally by sender, post calls them directly, and the
 * returned token controls how long each stays registered.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Platform/Runtime/NotificationCenter.h"

namespace platform {
namespace {

TEST(NotificationCenterTest, DeliversByNameAndSenderOnThePostingThread) {
  NotificationCenter center;
  int sender = 0, other = 0;
  std::vector<std::string> seen;
  std::thread::id observedOn;
  auto any = center.addObserver("ping", [&](const Notification& n) {
    seen.push_back("any:" + n.name);
    observedOn = std::this_thread::get_id();
  });
  // The last argument limits this observer to posts from &sender, so the post from &other passes
  // it by.
  auto fromSender = center.addObserver(
      "ping", [&](const Notification&) { seen.push_back("sender"); }, &sender);
  auto pong = center.addObserver("pong", [&](const Notification&) { seen.push_back("pong"); });

  center.post("ping", &other);
  EXPECT_EQ(seen, (std::vector<std::string>{"any:ping"}));
  std::thread poster([&] { center.post("ping", &sender); });
  const auto posterId = poster.get_id();
  poster.join();
  EXPECT_EQ(seen, (std::vector<std::string>{"any:ping", "any:ping", "sender"}));
  EXPECT_EQ(observedOn, posterId);
}

TEST(NotificationCenterTest, TokenRemovesOnDestructionAndFromInsideAHandler) {
  NotificationCenter center;
  int first = 0, second = 0;
  ObservationToken token;
  token = center.addObserver("n", [&](const Notification&) {
    ++first;
    token.reset();  // removing itself while being called
  });
  {
    auto scoped = center.addObserver("n", [&](const Notification&) { ++second; });
    center.post("n");
  }
  // By now the first observer has removed itself and scoped has left its block, so nobody is
  // called.
  center.post("n");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(NotificationCenterTest, ObserverRemovedByAnEarlierObserverIsNotCalled) {
  NotificationCenter center;
  int late = 0;
  ObservationToken lateToken;
  // This observer was added first and runs first, so the removal must hold even for the post
  // already in progress.
  auto early = center.addObserver("n", [&](const Notification&) { lateToken.reset(); });
  lateToken = center.addObserver("n", [&](const Notification&) { ++late; });
  center.post("n");
  EXPECT_EQ(late, 0);
}

}  // namespace
}  // namespace platform
