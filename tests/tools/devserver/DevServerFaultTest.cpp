#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "tests/tools/devserver/DevServerFixture.h"
#include "tools/devserver/DevServer.h"

namespace devserver::testing {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

class DevServerFaultTest : public DevServerFixture {
 protected:
  httplib::Result request(Endpoint endpoint) {
    return endpoint == Endpoint::init ? getInit() : postEvents(uploadBody(json::array({adEvent("e", "ad_click")})));
  }
  static bool answeredNormally(const httplib::Result& result) {
    return result && result->status == 200 && json::parse(result->body, nullptr, false).is_object();
  }
};

TEST_F(DevServerFaultTest, EachFaultKindHitsTheNextRequestsOfItsEndpointOnlyThenAllIsNormalAgain) {
  start();
  struct Case {
    const char* name;
    Fault fault;
    std::function<void(const httplib::Result&)> expectFaulty;
  };
  const Case cases[] = {
      {"status",
       {.kind = FaultKind::status, .status = 503, .count = 2},
       [](const httplib::Result& r) {
         ASSERT_TRUE(r);
         EXPECT_EQ(r->status, 503);
       }},
      {"status without a body",
       {.kind = FaultKind::status, .status = 204, .count = 2},
       [](const httplib::Result& r) {
         ASSERT_TRUE(r);
         EXPECT_EQ(r->status, 204);
         EXPECT_EQ(r->body, "");
       }},
      {"not JSON",
       {.kind = FaultKind::notJson, .count = 2},
       [](const httplib::Result& r) {
         ASSERT_TRUE(r);
         EXPECT_EQ(r->status, 200);
         EXPECT_TRUE(json::parse(r->body, nullptr, false).is_discarded());
       }},
      {"drop",
       {.kind = FaultKind::drop, .count = 2},
       [](const httplib::Result& r) {
         EXPECT_FALSE(r);
         EXPECT_EQ(r.error(), httplib::Error::Read);
       }},
  };
  for (Endpoint endpoint : kAllEndpoints) {
    const Endpoint other = endpoint == Endpoint::init ? Endpoint::events : Endpoint::init;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(rawValue(endpoint)) + " " + c.name);
      Fault fault = c.fault;
      fault.endpoint = endpoint;
      server().faults().add(fault);
      EXPECT_TRUE(answeredNormally(request(other)));
      c.expectFaulty(request(endpoint));
      c.expectFaulty(request(endpoint));
      EXPECT_TRUE(answeredNormally(request(endpoint)));
    }
  }
  // A faulty answer to an upload stores nothing: one normal upload per case, one per init round.
  EXPECT_EQ(storedUploads(), 2 * 4);
}

TEST_F(DevServerFaultTest, ADelayHoldsTheAnswerBackThenAnswersNormally) {
  std::mutex mutex;
  std::vector<milliseconds> waits;
  auto options = this->options();
  options.wait = [&](milliseconds delay) {
    std::lock_guard lock(mutex);
    waits.push_back(delay);
  };
  // As from the command line: in force from the start.
  options.faults = {Fault::parse("events:delay=50:count=2").value()};
  start(options);

  for (int i = 0; i < 3; ++i) EXPECT_TRUE(answeredNormally(request(Endpoint::events)));
  std::lock_guard lock(mutex);
  EXPECT_EQ(waits, (std::vector<milliseconds>{milliseconds(50), milliseconds(50)}));
}

TEST_F(DevServerFaultTest, StoppingEndsADelayInProgress) {
  auto options = this->options();
  options.faults = {Fault::parse("init:delay=120000").value()};
  start(options);
  std::thread waiting([&] { EXPECT_TRUE(answeredNormally(request(Endpoint::init))); });
  // The request is being held once it has been counted.
  while (server().requests().count(Endpoint::init) == 0) std::this_thread::yield();
  server().stop();  // returns only once the held request is answered
  waiting.join();
}

TEST_F(DevServerFaultTest, TheAdminEndpointSetsFaultsCountsRequestsAndResets) {
  start();
  const auto added = client().Post(
      "/__admin/faults",
      R"([{"endpoint": "init", "kind": "status", "status": 500, "count": 2}, {"endpoint": "events", "kind": "drop"}])",
      "application/json");
  ASSERT_TRUE(added);
  ASSERT_EQ(added->status, 200) << added->body;
  EXPECT_EQ(json::parse(added->body)["pending"].size(), 2u);

  EXPECT_EQ(getInit()->status, 500);
  EXPECT_FALSE(request(Endpoint::events));
  const auto counts = client().Get("/__admin/requests");
  ASSERT_TRUE(counts);
  EXPECT_EQ(json::parse(counts->body), (json{{"init", 1}, {"events", 1}}));

  const auto reset = client().Post("/__admin/reset", "", "application/json");
  ASSERT_TRUE(reset);
  EXPECT_EQ(reset->status, 200);
  EXPECT_TRUE(answeredNormally(getInit()));  // the second 500 is gone
  EXPECT_EQ(json::parse(client().Get("/__admin/requests")->body), (json{{"init", 1}, {"events", 0}}));

  struct Case {
    const char* name;
    std::string body;
    std::string contentType;
    int status;
  };
  const Case refused[] = {
      {"unknown kind", R"({"endpoint": "init", "kind": "explode"})", "application/json", 400},
      {"one bad fault of two", R"([{"endpoint": "init", "kind": "drop"}, {"endpoint": "x", "kind": "drop"}])",
       "application/json", 400},
      {"not JSON", "init:drop", "application/json", 400},
      {"not declared JSON", R"({"endpoint": "init", "kind": "drop"})", "text/plain", 415},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    const auto response = client().Post("/__admin/faults", c.body, c.contentType);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status, c.status);
  }
  EXPECT_TRUE(server().faults().pending().empty());
}

}  // namespace
}  // namespace devserver::testing
