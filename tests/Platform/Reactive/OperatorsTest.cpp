/*
 * Checks the publisher operators filter, map and removeDuplicates, and group cancellation through
 * CancellableSet. Subscribing pushes the subject's current value through the chain before any
 * explicit send.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/CurrentValueSubject.h"

namespace platform {
namespace {

TEST(OperatorsTest, FilterMapAndRemoveDuplicatesCompose) {
  CurrentValueSubject<std::optional<int>> subject(std::nullopt);
  std::vector<std::string> seen;
  auto sub = subject.publisher()
                 .filter([](const std::optional<int>& v) { return v.has_value(); })
                 .map([](const std::optional<int>& v) { return *v * 10; })
                 .removeDuplicates()
                 .sink([&](int v) { seen.push_back(std::to_string(v)); });
  // Traced: 1 gives 10, the empty optional is filtered out, the next 1 is dropped as a repeat, 2
  // gives 20, and the last 1 gives 10 again, since only the previous value is compared.
  for (auto v : {std::optional<int>(1), std::optional<int>(), std::optional<int>(1), std::optional<int>(2),
                 std::optional<int>(1)}) {
    subject.send(v);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"10", "20", "10"}));
}

TEST(OperatorsTest, RemoveDuplicatesKeepsStatePerSubscription) {
  CurrentValueSubject<int> subject(7);
  auto deduped = subject.publisher().removeDuplicates();
  std::vector<int> a, b;
  auto first = deduped.sink([&](int v) { a.push_back(v); });
  subject.send(7);
  // The second sink still gets 7: what the first one saw is not shared with it.
  auto second = deduped.sink([&](int v) { b.push_back(v); });
  EXPECT_EQ(a, (std::vector<int>{7}));
  EXPECT_EQ(b, (std::vector<int>{7}));
}

TEST(OperatorsTest, CancellableSetCancelsEverythingItHolds) {
  CurrentValueSubject<int> subject(0);
  int calls = 0;
  CancellableSet set;
  set.insert(subject.publisher().sink([&](int) { ++calls; }));
  set.insert(subject.publisher().map([](int v) { return v; }).sink([&](int) { ++calls; }));
  // Each sink has counted the current value 0 once, before any send.
  EXPECT_EQ(calls, 2);
  set.cancelAll();
  subject.send(1);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(set.empty());
}

}  // namespace
}  // namespace platform
