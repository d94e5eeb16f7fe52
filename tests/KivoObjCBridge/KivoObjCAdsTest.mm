#include <Block.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "Kivo/Core/KivoAds.h"
#import "KivoObjCBridge/KivoObjCAds.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/Runtime/MainRunLoop.h"
#include "tests/Kivo/Core/StartUpFixture.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

using namespace std::chrono_literals;

using kivo::KivoAds;
using kivo::KivoLogLevel;
using platform::adnetworks::NetworkCall;
using platform::adnetworks::NetworkCallLog;

// What the completion block saw.
struct Completion {
  ~Completion() { [error release]; }
  int calls = 0;
  NSError* error = nil;  // retained: the bridge's pool drains after the call
  bool onMainThread = false;
  bool onFoundationMainThread = false;
};

// A fresh process with the local backend, under mock time (see StartUpFixture).
class KivoObjCAdsTest : public WithAutoreleasePool<kivo::testing::StartUpFixture> {
 protected:
  // Starts the SDK through the bridge and runs until the block is called or `seconds` pass.
  void start(Completion& completion, platform::Duration limit = 1min) {
    KivoObjCInitializationCompletion block = recorder(&completion);
    [KivoObjCAds.shared initializeWithCompletion:block];
    Block_release(block);
    EXPECT_EQ(completion.calls, 0) << "called before the call returned";
    runUntilCalled(completion, limit);
  }
  void runUntilCalled(Completion& completion, platform::Duration limit = 1min) {
    advanceUntil([&] { return completion.calls != 0; }, limit);
    env.runUntilIdle();
  }
  // A heap copy; the caller releases it.
  static KivoObjCInitializationCompletion recorder(Completion* completion) {
    return Block_copy(^(NSError* error) {
      ++completion->calls;
      [completion->error release];
      completion->error = [error retain];
      completion->onMainThread = platform::isMainThread();
      completion->onFoundationMainThread = [NSThread isMainThread];
    });
  }
};

TEST_F(KivoObjCAdsTest, SharedIsOneInstanceAndEveryInstanceReachesTheSameEntryObject) {
  KivoObjCAds* shared = KivoObjCAds.shared;
  ASSERT_NE(shared, nil);
  EXPECT_EQ(KivoObjCAds.shared, shared);

  KivoObjCAds* other = [[[KivoObjCAds alloc] init] autorelease];
  ASSERT_NE(other, shared);
  other.userId = @"user-1";
  EXPECT_OBJC_EQ(shared.userId, @"user-1");
  EXPECT_EQ(KivoAds::shared().userId, "user-1");
}

TEST_F(KivoObjCAdsTest, TextPropertiesRoundTripThroughTheEntryObject) {
  const struct {
    const char* name;
    NSString* (*get)(KivoObjCAds*);
    void (*set)(KivoObjCAds*, NSString*);
    std::optional<std::string> KivoAds::*native;
  } properties[] = {
      {"userId", [](KivoObjCAds* a) { return a.userId; }, [](KivoObjCAds* a, NSString* v) { a.userId = v; },
       &KivoAds::userId},
      {"gdprConsentString", [](KivoObjCAds* a) { return a.gdprConsentString; },
       [](KivoObjCAds* a, NSString* v) { a.gdprConsentString = v; }, &KivoAds::gdprConsentString},
      {"ccpaString", [](KivoObjCAds* a) { return a.ccpaString; }, [](KivoObjCAds* a, NSString* v) { a.ccpaString = v; },
       &KivoAds::ccpaString},
  };
  KivoObjCAds* ads = KivoObjCAds.shared;
  for (const auto& p : properties) {
    EXPECT_EQ(p.get(ads), nil) << p.name;

    NSMutableString* text = [NSMutableString stringWithString:@"1YNN 동의"];
    p.set(ads, text);
    [text appendString:@"-changed"];
    EXPECT_OBJC_EQ(p.get(ads), @"1YNN 동의") << p.name;
    EXPECT_EQ(KivoAds::shared().*p.native, "1YNN 동의") << p.name;

    KivoAds::shared().*p.native = "set natively";
    EXPECT_OBJC_EQ(p.get(ads), @"set natively") << p.name;

    p.set(ads, nil);
    EXPECT_EQ(p.get(ads), nil) << p.name;
    EXPECT_EQ(KivoAds::shared().*p.native, std::nullopt) << p.name;
  }
}

TEST_F(KivoObjCAdsTest, FlagsRoundTripAsNumbersHoldingTheirBoolValue) {
  const struct {
    const char* name;
    NSNumber* (*get)(KivoObjCAds*);
    void (*set)(KivoObjCAds*, NSNumber*);
    std::optional<bool> KivoAds::*native;
  } properties[] = {
      {"hasUserConsent", [](KivoObjCAds* a) { return a.hasUserConsent; },
       [](KivoObjCAds* a, NSNumber* v) { a.hasUserConsent = v; }, &KivoAds::hasUserConsent},
      {"doNotSell", [](KivoObjCAds* a) { return a.doNotSell; }, [](KivoObjCAds* a, NSNumber* v) { a.doNotSell = v; },
       &KivoAds::doNotSell},
      {"isTaggedForChildDirectedTreatment", [](KivoObjCAds* a) { return a.isTaggedForChildDirectedTreatment; },
       [](KivoObjCAds* a, NSNumber* v) { a.isTaggedForChildDirectedTreatment = v; },
       &KivoAds::isTaggedForChildDirectedTreatment},
  };
  // Each written in turn; what is read back and what the SDK holds after it.
  const struct {
    NSNumber* written;
    std::optional<bool> stored;
  } steps[] = {
      {[NSNumber numberWithBool:NO], false},   {[NSNumber numberWithInt:5], true},  {[NSNumber numberWithInt:0], false},
      {[NSNumber numberWithDouble:0.5], true}, {[NSNumber numberWithInt:-1], true}, {nil, std::nullopt},
  };
  KivoObjCAds* ads = KivoObjCAds.shared;
  for (const auto& p : properties) {
    EXPECT_EQ(p.get(ads), nil) << p.name << " before it was set";
    for (const auto& step : steps) {
      p.set(ads, step.written);
      EXPECT_EQ(KivoAds::shared().*p.native, step.stored) << p.name << " = " << describeObject(step.written);
      NSNumber* read = p.get(ads);
      if (!step.stored) {
        EXPECT_EQ(read, nil) << p.name;
        continue;
      }
      ASSERT_TRUE([read isKindOfClass:[NSNumber class]]) << p.name;
      EXPECT_EQ([read boolValue], *step.stored ? YES : NO) << p.name << " = " << describeObject(step.written);
      EXPECT_EQ([read intValue], *step.stored ? 1 : 0) << p.name << ": made from the BOOL, not the number given";
    }
    KivoAds::shared().*p.native = true;
    EXPECT_EQ([p.get(ads) boolValue], YES) << p.name << " set natively";
  }
}

TEST_F(KivoObjCAdsTest, LogLevelAcceptsOnlyItsThreeValues) {
  KivoObjCAds* ads = KivoObjCAds.shared;
  EXPECT_EQ(ads.logLevel, KivoObjCLogLevelOff);
  const struct {
    NSInteger written;
    KivoLogLevel expected;
  } steps[] = {
      {2, KivoLogLevel::debug},  {7, KivoLogLevel::debug},
      {-1, KivoLogLevel::debug}, {(NSInteger(1) << 32) + 1, KivoLogLevel::debug},  // not 1 once cut to 32 bits
      {1, KivoLogLevel::error},  {3, KivoLogLevel::error},
      {0, KivoLogLevel::off},
  };
  for (const auto& step : steps) {
    ads.logLevel = static_cast<KivoObjCLogLevel>(step.written);
    EXPECT_EQ(KivoAds::shared().logLevel(), step.expected) << step.written;
    EXPECT_EQ(ads.logLevel, static_cast<KivoObjCLogLevel>(kivo::rawValue(step.expected))) << step.written;
  }
  KivoAds::shared().setLogLevel(KivoLogLevel::error);
  EXPECT_EQ(ads.logLevel, KivoObjCLogLevelError);
}

TEST_F(KivoObjCAdsTest, StartUpSucceedsAgainstTheLocalBackend) {
  installHostApp();
  Completion completion;
  start(completion);
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.error, nil);
  EXPECT_TRUE(completion.onMainThread);
  EXPECT_TRUE(completion.onFoundationMainThread);
  EXPECT_EQ(requests(devserver::Endpoint::init), 1);
}

TEST_F(KivoObjCAdsTest, UnconfiguredHostAppGetsTheStartUpErrorOnTheMainThread) {
  ASSERT_TRUE(root.writeInfoPlist({{"KivoApiBaseURL", server->baseUrl()}}));  // no KivoAppKey
  Completion completion;
  start(completion);
  ASSERT_EQ(completion.calls, 1);
  ASSERT_NE(completion.error, nil);
  EXPECT_OBJC_EQ(completion.error.domain, @"com.kivo.objcbridge");
  EXPECT_EQ(completion.error.code, -3);
  EXPECT_OBJC_EQ(completion.error.userInfo, @{NSLocalizedDescriptionKey : @"KivoAppKey not found in Info.plist"});
  EXPECT_TRUE(completion.onMainThread);
  EXPECT_TRUE(completion.onFoundationMainThread);
  EXPECT_EQ(requests(devserver::Endpoint::init), 0);
}

TEST_F(KivoObjCAdsTest, BackendDownWithoutACacheGivesInitializationFailed) {
  installHostApp();
  server->stop();
  Completion completion;
  start(completion);
  ASSERT_EQ(completion.calls, 1);
  EXPECT_OBJC_EQ(completion.error.domain, @"com.kivo.objcbridge");
  EXPECT_EQ(completion.error.code, -3);
  EXPECT_OBJC_EQ(completion.error.localizedDescription, @"Initialization failed");
  EXPECT_TRUE(completion.onMainThread);
}

// The call only posts to the main queue: the start-up (its consent snapshot included) runs there,
// whichever thread called.
TEST_F(KivoObjCAdsTest, StartUpRunsOnTheMainQueueWhicheverThreadCalls) {
  installHostApp();
  KivoObjCAds* ads = KivoObjCAds.shared;
  Completion completion;
  KivoObjCInitializationCompletion block = recorder(&completion);
  std::thread([ads, block] { [ads initializeWithCompletion:block]; }).join();
  Block_release(block);
  ads.hasUserConsent = [NSNumber numberWithBool:NO];  // after the call returned, before the main queue ran
  EXPECT_EQ(completion.calls, 0);

  runUntilCalled(completion);
  EXPECT_EQ(completion.calls, 1);
  EXPECT_EQ(completion.error, nil);
  EXPECT_TRUE(completion.onMainThread);
  const auto appLovin = NetworkCallLog::shared().callsTo("AppLovin");
  EXPECT_NE(std::find(appLovin.begin(), appLovin.end(), NetworkCall{"AppLovin", "setHasUserConsent", "false"}),
            appLovin.end());
}

// The copied block is released after its one call, and also when the main queue drops the start-up
// before it ran. (A block copy keeps the C++ objects it captures, so a captured pointer shows it.)
TEST_F(KivoObjCAdsTest, TheCopiedBlockIsReleasedAfterItsCallOrWhenDropped) {
  installHostApp();
  for (const bool dropped : {false, true}) {
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> watch = token;
    __block int calls = 0;
    {
      [KivoObjCAds.shared initializeWithCompletion:^(NSError*) {
        (void)token;
        ++calls;
      }];
    }
    token.reset();
    EXPECT_FALSE(watch.expired()) << dropped;

    if (dropped) {
      env.discardPendingTasks();
    } else {
      advanceUntil(
          ^{
            return calls != 0;
          },
          1min);  // a block: a lambda cannot see a __block variable
      EXPECT_EQ(calls, 1);
    }
    env.runUntilIdle();
    EXPECT_TRUE(watch.expired()) << dropped;
  }
}

TEST_F(KivoObjCAdsTest, ANilCompletionStillStartsTheSdk) {
  installHostApp();
  [KivoObjCAds.shared initializeWithCompletion:nil];
  env.advanceBy(5s);
  EXPECT_EQ(requests(devserver::Endpoint::init), 1);
}

}  // namespace
