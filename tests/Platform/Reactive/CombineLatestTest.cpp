/*
 * Checks the pairs and the ending that combineLatest makes from two CurrentValueSubject streams.
 * Each test subscribes a recording sink, drives the sources by hand and compares the record in
 * order. Delivery is synchronous here, so expectations follow the sends directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Reactive/CombineLatest.h"
#include "Platform/Reactive/CurrentValueSubject.h"

namespace platform {
namespace {

using Pair = std::pair<int, bool>;

TEST(CombineLatestTest, DeliversOnlyOnceBothHaveValuesThenOnEveryChange) {
  CurrentValueSubject<int, std::string> info(0);
  CurrentValueSubject<bool, std::string> ready(false);
  std::vector<Pair> seen;
  // The filters drop the starting 0 and false, so subscribing alone completes no pair.
  auto sub = combineLatest(info.publisher().filter([](const int& v) { return v != 0; }),
                           ready.publisher().filter([](const bool& r) { return r; }))
                 .sink([&](const Pair& p) { seen.push_back(p); });
  ready.send(true);  // no info yet: nothing
  EXPECT_TRUE(seen.empty());
  info.send(1);
  info.send(2);
  // Sending true again still delivers: the pair {2, true} appears twice because equal pairs are
  // not merged.
  ready.send(true);
  EXPECT_EQ(seen, (std::vector<Pair>{{1, true}, {2, true}, {2, true}}));
}

TEST(CombineLatestTest, FailureOfEitherEndsTheStreamAndCancelStopsIt) {
  CurrentValueSubject<int, std::string> a(1);
  CurrentValueSubject<bool, std::string> b(true);
  std::vector<std::string> events;
  // Both sources already hold values, so "1" is recorded during the subscription itself.
  auto sub = combineLatest(a.publisher(), b.publisher())
                 .sink([&](const Pair& p) { events.push_back(std::to_string(p.first)); },
                       [&](const Completion<std::string>& c) { events.push_back("fail:" + c.error()); });
  b.sendCompletion(Completion<std::string>::failure("down"));
  a.send(2);
  EXPECT_EQ(events, (std::vector<std::string>{"1", "fail:down"}));

  CurrentValueSubject<int, std::string> c(1);
  int calls = 0;
  AnyCancellable cancelled;
  cancelled = combineLatest(c.publisher(), b.publisher()).sink([&](const auto&) { ++calls; });
  cancelled.cancel();
  c.send(3);
  EXPECT_EQ(calls, 0);  // b had already failed, so no pair was ever complete
}

}  // namespace
}  // namespace platform
