#include <thread>

#import "KivoObjCBridge/Internal/WeakDelegate.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

@protocol WeakDelegateTestProtocol <NSObject>
@optional
- (void)probeDidLoad;
- (void)probeDidFail;
@end

// Implements one of the two optional methods.
@interface WeakDelegateTestRecorder : NSObject <WeakDelegateTestProtocol> {
 @public
  int loads;
}
@end

@implementation WeakDelegateTestRecorder
- (void)probeDidLoad {
  ++loads;
}
@end

// Implements both but answers NO for probeDidFail.
@interface WeakDelegateTestDecliner : NSObject <WeakDelegateTestProtocol> {
 @public
  int loads;
  int fails;
}
@end

@implementation WeakDelegateTestDecliner
- (BOOL)respondsToSelector:(SEL)selector {
  return sel_isEqual(selector, @selector(probeDidFail)) ? NO : [super respondsToSelector:selector];
}
- (void)probeDidLoad {
  ++loads;
}
- (void)probeDidFail {
  ++fails;
}
@end

// Lets go of itself and of its holder in its callback, and reports when it is freed.
@interface WeakDelegateTestSelfReleaser : NSObject <WeakDelegateTestProtocol> {
 @public
  bool* freed;
  kivo::objc::WeakDelegate<id<WeakDelegateTestProtocol>>* holder;
}
@end

@implementation WeakDelegateTestSelfReleaser
- (void)probeDidLoad {
  holder->set(nil);
  [self release];
}
- (void)dealloc {
  *freed = true;
  [super dealloc];
}
@end

namespace {

using Holder = kivo::objc::WeakDelegate<id<WeakDelegateTestProtocol>>;

class WeakDelegateTest : public ObjCTest {
 protected:
  // Both methods through the helper; counts the calls the helper let through.
  int callBoth() {
    int made = 0;
    holder.callIfResponds(@selector(probeDidLoad), [&](id<WeakDelegateTestProtocol> d) {
      ++made;
      [d probeDidLoad];
    });
    holder.callIfResponds(@selector(probeDidFail), [&](id<WeakDelegateTestProtocol> d) {
      ++made;
      [d probeDidFail];
    });
    return made;
  }

  Holder holder;
};

TEST_F(WeakDelegateTest, CallsOnlyWhatTheDelegateRespondsTo) {
  WeakDelegateTestRecorder* recorder = [[WeakDelegateTestRecorder new] autorelease];
  holder.set(recorder);
  EXPECT_EQ(callBoth(), 1);
  EXPECT_EQ(recorder->loads, 1);

  WeakDelegateTestDecliner* decliner = [[WeakDelegateTestDecliner new] autorelease];
  holder.set(decliner);
  EXPECT_EQ(callBoth(), 1);
  EXPECT_EQ(decliner->loads, 1);
  EXPECT_EQ(decliner->fails, 0);
}

TEST_F(WeakDelegateTest, StartsEmptyAndCallsNothingWithoutADelegate) {
  EXPECT_EQ(holder.get(), nil);
  EXPECT_EQ(callBoth(), 0);

  WeakDelegateTestRecorder* recorder = [[WeakDelegateTestRecorder new] autorelease];
  holder.set(recorder);
  holder.set(nil);
  EXPECT_EQ(callBoth(), 0);
  EXPECT_EQ(recorder->loads, 0);
}

TEST_F(WeakDelegateTest, HoldsTheDelegateWithoutRetainingIt) {
  WeakDelegateTestRecorder* recorder = [WeakDelegateTestRecorder new];
  const NSUInteger retainCount = recorder.retainCount;
  holder.set(recorder);
  EXPECT_EQ(holder.get(), recorder);
  EXPECT_EQ(recorder.retainCount, retainCount);
  holder.set(nil);
  [recorder release];
}

TEST_F(WeakDelegateTest, KeepsTheDelegateAliveUntilItsCallReturns) {
  bool freed = false;
  WeakDelegateTestSelfReleaser* releaser = [WeakDelegateTestSelfReleaser new];
  releaser->freed = &freed;
  releaser->holder = &holder;
  holder.set(releaser);

  holder.callIfResponds(@selector(probeDidLoad), [&](id<WeakDelegateTestProtocol> d) {
    [d probeDidLoad];
    EXPECT_FALSE(freed);
  });
  EXPECT_TRUE(freed);
  EXPECT_EQ(holder.get(), nil);
}

// The host may set the delegate on one thread while a callback reads it on another.
TEST_F(WeakDelegateTest, SettingAndCallingFromTwoThreadsIsSafe) {
  WeakDelegateTestRecorder* recorder = [[WeakDelegateTestRecorder new] autorelease];
  std::thread setter([&] {
    for (int i = 0; i < 2000; ++i) holder.set(i % 2 == 0 ? recorder : nil);
  });
  int made = 0;
  for (int i = 0; i < 2000; ++i) made += callBoth();
  setter.join();
  EXPECT_EQ(recorder->loads, made);
}

}  // namespace
