#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Kivo/Core/Internal/KivoAdUnitSynchronizer.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Reactive/CurrentValueSubject.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/FakeKivoService.h"

namespace kivo {
namespace {

using namespace std::chrono_literals;

using FakeService = testing::FakeKivoService;

struct FakeLoader {
  KivoAdUnitItem item;
};
using Loader = std::shared_ptr<const FakeLoader>;
using Synchronizer = KivoAdUnitSynchronizer<Loader>;

KivoAdUnitItem unit(std::string unitId, std::string mediationAdUnitId) {
  KivoAdUnitItem item;
  item.kivoAdUnitId = std::move(unitId);
  item.mediationAdUnitId = std::move(mediationAdUnitId);
  return item;
}

KivoAppInfo appInfoWith(std::vector<KivoAdUnitItem> units) {
  return KivoAppInfo{std::move(units), platform::Decimal(0), std::nullopt};
}

// What one load handed to its listener.
struct Outcome {
  std::optional<std::string> mediationAdUnitId;
  KivoErrorPtr error;
  bool onMainThread = false;
  double at = 0;  // seconds after the test began

  std::string describe() const { return mediationAdUnitId ? *mediationAdUnitId : error ? error->message() : "?"; }
};

class KivoAdUnitSynchronizerTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::TaskEnvironment::resetProcessState(); }

  std::shared_ptr<Synchronizer::Listener> makeListener(std::vector<Outcome>& into) {
    auto listener = std::make_shared<Synchronizer::Listener>();
    listener->onAdLoadSuccess = [this, &into](const Loader& loader, const std::optional<KivoAdInfo>& adInfo) {
      EXPECT_FALSE(adInfo);
      into.push_back({loader->item.mediationAdUnitId, nullptr, platform::isMainThread(), elapsed()});
    };
    listener->onAdLoadFail = [this, &into](const KivoErrorPtr& error) {
      into.push_back({std::nullopt, error, platform::isMainThread(), elapsed()});
    };
    return listener;
  }

  double elapsed() const { return env.clock().monotonicNow() - start; }

  // As the core service does: from a background thread, `seconds` from now.
  void later(double seconds, std::function<void()> send) {
    platform::BackgroundPool::shared().postDelayed(platform::TaskPriority::userInitiated, platform::Duration(seconds),
                                                   std::move(send));
  }
  void publishReady() { service->provider->ready.send(true); }
  void publish(KivoAppInfo info) { service->appInfo.send(std::move(info)); }

  void load(const std::string& unitId = "u1") {
    synchronizer->syncAndLoad(unitId, listener);
    env.runUntilIdle();
  }

  static std::optional<std::string> trackedPhase(const std::string& unitId) {
    const auto tracker =
        CrashMarkerStore::readAdLoadTracker(*CrashMarkerStore::markerFileURL(CrashMarkerStore::kAdTrackerFileName));
    if (!tracker) return std::nullopt;
    const auto* entry = tracker->find(unitId);
    return entry ? std::optional(entry->currentPhase) : std::nullopt;
  }

  platform::TaskEnvironment env;
  platform::testing::TemporaryAppRoot root;
  const double start = env.clock().monotonicNow();
  const std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
  Synchronizer::LoaderFactory factory = [](KivoAdUnitItem item, Synchronizer::LoaderCompletion done) {
    done(std::make_shared<const FakeLoader>(FakeLoader{std::move(item)}));
  };
  std::shared_ptr<Synchronizer> synchronizer = std::make_shared<Synchronizer>(
      service, [this](KivoAdUnitItem item, Synchronizer::LoaderCompletion done) { factory(std::move(item), done); });
  std::vector<Outcome> outcomes;
  const std::shared_ptr<Synchronizer::Listener> listener = makeListener(outcomes);
};

TEST_F(KivoAdUnitSynchronizerTest, TimesOutThreeSecondsAfterTheLookupWithoutBothAppInfoAndReadiness) {
  struct Case {
    const char* name;
    bool appInfo;
    bool ready;
  };
  for (const Case& c :
       {Case{"nothing", false, false}, Case{"app info only", true, false}, Case{"readiness only", false, true}}) {
    SCOPED_TRACE(c.name);
    service->appInfo.send(c.appInfo ? std::optional(appInfoWith({unit("u1", "m1")})) : std::nullopt);
    service->provider->ready.send(c.ready);
    outcomes.clear();
    const double begin = elapsed();
    load();
    env.advanceBy(2.999s);
    EXPECT_TRUE(outcomes.empty());
    env.advanceBy(0.001s);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].error);
    EXPECT_EQ(outcomes[0].error->code(), KivoError::Code::initializationFailed);
    EXPECT_EQ(outcomes[0].error->message(), "Timeout occurred");
    EXPECT_NEAR(outcomes[0].at - begin, 3.0, 1e-9);
    EXPECT_TRUE(outcomes[0].onMainThread);
  }
  EXPECT_TRUE(service->resyncRequests.empty());
}

TEST_F(KivoAdUnitSynchronizerTest, SucceedsWhenAppInfoAndReadinessArriveWithinThreeSecondsOfTheLookup) {
  struct Case {
    double appInfoAt;
    double readyAt;
    std::optional<double> succeedsAt;  // else the time-out at 3 s
  };
  for (const Case& c : {Case{1.0, 2.5, 2.5}, Case{2.9, 0.5, 2.9}, Case{0, 0, 0}, Case{2.0, 3.5, std::nullopt},
                        Case{3.5, 1.0, std::nullopt}}) {
    SCOPED_TRACE(::testing::Message() << "app info at " << c.appInfoAt << ", ready at " << c.readyAt);
    auto fresh = std::make_shared<FakeService>();
    auto lookups = std::make_shared<Synchronizer>(fresh, factory);
    std::vector<Outcome> seen;
    const double begin = elapsed();
    later(c.appInfoAt, [fresh] { fresh->appInfo.send(appInfoWith({unit("u1", "m1")})); });
    later(c.readyAt, [fresh] { fresh->provider->ready.send(true); });
    lookups->syncAndLoad("u1", makeListener(seen));
    env.advanceBy(10s);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].onMainThread);
    if (c.succeedsAt) {
      EXPECT_EQ(seen[0].describe(), "m1");
      EXPECT_NEAR(seen[0].at - begin, *c.succeedsAt, 1e-9);
    } else {
      EXPECT_EQ(seen[0].describe(), "Timeout occurred");
      EXPECT_NEAR(seen[0].at - begin, 3.0, 1e-9);
    }
  }
}

TEST_F(KivoAdUnitSynchronizerTest, UsesTheFirstUnitWithTheIdAtOnceWhenEverythingIsThere) {
  publish(appInfoWith({unit("u2", "m-other"), unit("u1", "m-first"), unit("u1", "m-second")}));
  publishReady();
  load();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0].describe(), "m-first");
  EXPECT_EQ(outcomes[0].at, 0);
  EXPECT_TRUE(outcomes[0].onMainThread);
}

TEST_F(KivoAdUnitSynchronizerTest, AMissingUnitAsksForOneResynchronisationPerLookup) {
  struct Case {
    const char* name;
    std::function<void()> whileResyncing;  // what happens 0.5 s after the request
    std::string expected;
    double at;
  };
  const std::vector<Case> cases = {
      {"the new app info lacks it too", [this] { publish(appInfoWith({unit("u2", "m2")})); }, "No ad unit found", 0.5},
      {"the new app info has it",
       [this] {
         publish(appInfoWith({unit("u2", "m2"), unit("u1", "m1")}));
       },
       "m1", 0.5},
      {"readiness again before the new app info", [this] { publishReady(); }, "No ad unit found", 0.5},
      // The limit restarted with the delivery that found no unit.
      {"no new app info", [] {}, "Timeout occurred", 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    publish(appInfoWith({unit("u2", "m2")}));
    publishReady();
    service->resyncRequests.clear();
    service->onResync = [this, &c] { later(0.5, c.whileResyncing); };
    outcomes.clear();
    const double begin = elapsed();
    env.advanceBy(2s);  // the limit counts from the lookup, not from the app info
    load();
    env.advanceBy(10s);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].describe(), c.expected);
    EXPECT_NEAR(outcomes[0].at - begin - 2, c.at, 1e-9);
    EXPECT_TRUE(outcomes[0].onMainThread);
    EXPECT_EQ(service->resyncRequests, std::vector<std::string>{"u1"});
  }
}

TEST_F(KivoAdUnitSynchronizerTest, FactoryErrorsReachTheListenerAsKivoErrors) {
  publish(appInfoWith({unit("u1", "m1")}));
  publishReady();
  const KivoErrorPtr noFill = KivoError::make(KivoError::Code::noFill, "No fill");
  const platform::ErrorPtr other = platform::NSError::make("SomeDomain", 42, "broken");
  struct Case {
    platform::ErrorPtr thrown;
    KivoErrorPtr toListener;
  };
  for (const Case& c : {Case{noFill, noFill}, Case{other, KivoError::unspecified()}}) {
    factory = [&c](KivoAdUnitItem, Synchronizer::LoaderCompletion done) { done(c.thrown); };
    outcomes.clear();
    std::vector<std::string> order;
    platform::ErrorPtr returned;
    platform::BackgroundPool::shared().post(platform::TaskPriority::userInitiated, [&] {
      synchronizer->syncAndLoad("u1", listener, [&](platform::Result<Loader> result) {
        order.push_back("completion");
        EXPECT_FALSE(result);
        if (!result) returned = result.error();
      });
    });
    listener->onAdLoadFail = [&](const KivoErrorPtr& error) {
      order.push_back("listener");
      outcomes.push_back({std::nullopt, error, platform::isMainThread(), elapsed()});
    };
    env.runUntilIdle();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].error, c.toListener);
    EXPECT_TRUE(outcomes[0].onMainThread);
    EXPECT_EQ(returned, c.thrown);  // unchanged for the asynchronous caller
    EXPECT_EQ(order, (std::vector<std::string>{"listener", "completion"}));
  }
}

TEST_F(KivoAdUnitSynchronizerTest, WritesTheLoadPhasesAndCompletesTheEntryBeforeTheListener) {
  CrashMarkerStore::setMarkerCheckpointsEnabled(true);
  std::optional<std::string> atFactory, atListener = "<not called>";
  factory = [&](KivoAdUnitItem item, Synchronizer::LoaderCompletion done) {
    atFactory = trackedPhase("u1");
    done(std::make_shared<const FakeLoader>(FakeLoader{std::move(item)}));
  };
  listener->onAdLoadSuccess = [&](const Loader&, const std::optional<KivoAdInfo>&) { atListener = trackedPhase("u1"); };
  load();
  EXPECT_EQ(trackedPhase("u1"), "sync");  // waiting for the app info
  publish(appInfoWith({unit("u1", "m1")}));
  publishReady();
  env.runUntilIdle();
  EXPECT_EQ(atFactory, "loader_init");
  EXPECT_EQ(atListener, std::nullopt);

  CrashMarkerStore::setMarkerCheckpointsEnabled(false);
  load();
  EXPECT_FALSE(std::filesystem::exists(*CrashMarkerStore::markerFileURL(CrashMarkerStore::kAdTrackerFileName)));
}

TEST_F(KivoAdUnitSynchronizerTest, ASynchronizerGoneBeforeItsTaskStartsCallsNothing) {
  publish(appInfoWith({unit("u1", "m1")}));
  publishReady();
  synchronizer->syncAndLoad("u1", listener);
  synchronizer.reset();
  env.advanceBy(5s);
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(KivoAdUnitSynchronizerTest, LoadsThatOverlapEachEndInTheirOwnResult) {
  struct Case {
    const char* name;
    bool publishes;  // the app info at 1 s and readiness at 2 s
    double firstAt, secondAt;
    std::string expected;
  };
  for (const Case& c : {Case{"both find the unit", true, 2.0, 2.0, "m1"},
                        Case{"each times out on its own clock", false, 3.0, 4.0, "Timeout occurred"}}) {
    SCOPED_TRACE(c.name);
    auto fresh = std::make_shared<FakeService>();
    auto lookups = std::make_shared<Synchronizer>(fresh, factory);
    std::vector<Outcome> first, second;
    std::vector<std::string> awaited;
    const double begin = elapsed();
    lookups->syncAndLoad("u1", makeListener(first));  // fire-and-forget
    env.advanceBy(1s);
    platform::BackgroundPool::shared().post(platform::TaskPriority::userInitiated, [&] {
      lookups->syncAndLoad("u1", makeListener(second), [&](platform::Result<Loader> result) {
        awaited.push_back(result ? result.value()->item.mediationAdUnitId : result.error()->localizedDescription());
      });
    });
    if (c.publishes) {
      fresh->appInfo.send(appInfoWith({unit("u1", "m1")}));
      later(1.0, [fresh] { fresh->provider->ready.send(true); });
    }
    env.advanceBy(10s);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].describe(), c.expected);
    EXPECT_EQ(second[0].describe(), c.expected);
    EXPECT_NEAR(first[0].at - begin, c.firstAt, 1e-9);
    EXPECT_NEAR(second[0].at - begin, c.secondAt, 1e-9);
    EXPECT_EQ(awaited, std::vector<std::string>{c.expected});
  }
}

}  // namespace
}  // namespace kivo
