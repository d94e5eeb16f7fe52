/*
 * Tests the faults the server can be told to act out, first as values and then in use. Faults are
 * parsed from a command line text or from JSON, and both forms must give equal values and refuse
 * what makes no sense. The injector then keeps added faults in a queue per endpoint; each apply()
 * uses up one repetition of the first fault for its endpoint, until none is left.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "tools/devserver/Fault.h"
#include "tools/devserver/FaultInjector.h"

namespace devserver {
namespace {

using std::chrono::milliseconds;

// The defaults are also the values a parser must fill in when a part is left out: "init:drop" has
// to come out with count 1, status 0 and no delay.
Fault fault(Endpoint endpoint, FaultKind kind, int count = 1, int status = 0, milliseconds delay = milliseconds(0)) {
  return {.endpoint = endpoint, .kind = kind, .status = status, .delay = delay, .count = count};
}

TEST(FaultTest, ParsesTheCommandLineFormAndTheAdminFormAlike) {
  struct Case {
    const char* commandLine;
    const char* json;
    Fault expected;
  };
  const Case cases[] = {
      {"init:status=500:count=3", R"({"endpoint":"init","kind":"status","status":500,"count":3})",
       fault(Endpoint::init, FaultKind::status, 3, 500)},
      {"events:delay=200", R"({"endpoint":"events","kind":"delay","delayMs":200})",
       fault(Endpoint::events, FaultKind::delay, 1, 0, milliseconds(200))},
      {"init:drop", R"({"endpoint":"init","kind":"drop"})", fault(Endpoint::init, FaultKind::drop)},
      {"events:not-json:count=2", R"({"endpoint":"events","kind":"not-json","count":2})",
       fault(Endpoint::events, FaultKind::notJson, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandLine);
    const auto parsed = Fault::parse(c.commandLine);
    ASSERT_TRUE(parsed.ok()) << parsed.error()->localizedDescription();
    EXPECT_EQ(parsed.value(), c.expected);
    const auto fromJson = Fault::fromJson(nlohmann::json::parse(c.json));
    ASSERT_TRUE(fromJson.ok()) << fromJson.error()->localizedDescription();
    EXPECT_EQ(fromJson.value(), c.expected);
    // Writing a fault as JSON and reading it back must give the same fault.
    EXPECT_EQ(Fault::fromJson(c.expected.toJson()).value(), c.expected);
  }
}

TEST(FaultTest, RefusesFaultsItCannotActOut) {
  // Besides unknown words and numbers out of range, this covers a value given to a kind that takes
  // none (drop=1), a kind that lacks its value (status), and a repeated count, which is refused
  // instead of letting one of the two win.
  for (const char* text :
       {"", "init", "sdk:drop", "init:crash", "init:status", "init:status=99", "init:status=600", "init:status=5xx",
        "init:delay=-1", "init:delay=120001", "init:drop=1", "init:drop:count=0", "init:drop:count=1000001",
        "init:drop:times=2", "init:drop:count=1:count=2", "init:status=500=1"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Fault::parse(text).ok());
  }
  // Numbers must be JSON integers: the string "500" and the fraction 1.5 are not converted. The
  // huge count is 2^64 - 1, which would turn into -1 if it were forced into a signed integer.
  for (const char* json :
       {R"([])", R"({"kind":"drop"})", R"({"endpoint":"init"})",
        R"({"endpoint":"init","kind":"status","status":"500"})", R"({"endpoint":"init","kind":"delay","delayMs":1.5})",
        R"({"endpoint":"init","kind":"drop","count":18446744073709551615})"}) {
    SCOPED_TRACE(json);
    EXPECT_FALSE(Fault::fromJson(nlohmann::json::parse(json)).ok());
  }
}

TEST(FaultInjectorTest, AppliesFaultsInOrderForTheirCountPerEndpoint) {
  std::vector<milliseconds> waits;
  // The injector waits through this function, so the test records each delay instead of sleeping.
  FaultInjector injector([&](milliseconds delay) { waits.push_back(delay); });
  injector.add(fault(Endpoint::init, FaultKind::status, 2, 500));
  injector.add(fault(Endpoint::init, FaultKind::delay, 1, 0, milliseconds(50)));
  injector.add(fault(Endpoint::events, FaultKind::drop));

  std::vector<std::optional<FaultKind>> init;
  // Four calls against a status fault with count 2 and a delay fault with count 1 give status,
  // status, delay and then nothing.
  for (int i = 0; i < 4; ++i) {
    const auto applied = injector.apply(Endpoint::init);
    init.push_back(applied ? std::optional(applied->kind) : std::nullopt);
    if (i == 1) {
      EXPECT_EQ(waits.size(), 0u);  // nothing waited for a status fault
    }
  }
  EXPECT_EQ(init, (std::vector<std::optional<FaultKind>>{FaultKind::status, FaultKind::status, FaultKind::delay,
                                                         std::nullopt}));
  EXPECT_EQ(waits, std::vector<milliseconds>{milliseconds(50)});
  // Faults that are used up leave the queue, and calls for init do not touch the one meant for
  // events.
  EXPECT_EQ(injector.pending(), std::vector<Fault>{fault(Endpoint::events, FaultKind::drop)});

  injector.reset();
  EXPECT_EQ(injector.apply(Endpoint::events), std::nullopt);
}

}  // namespace
}  // namespace devserver
