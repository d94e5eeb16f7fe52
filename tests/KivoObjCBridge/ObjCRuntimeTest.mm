// What the bridge relies on (or works around) in this Objective-C runtime and its build set-up.
#include <Block.h>

#include <cstring>

#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

typedef int (^Counter)(void);

// A block built on this function's stack and copied; its frame is gone when the copy is used.
__attribute__((noinline)) Counter storeCounter(int start, const void** stackAddress) {
  __block int next = start;
  Counter onStack = ^{
    return next++;
  };
  *stackAddress = (const void*)onStack;
  return Block_copy(onStack);
}

__attribute__((noinline)) void overwriteStack() {
  volatile unsigned char junk[4096];
  std::memset(const_cast<unsigned char*>(junk), 0xAB, sizeof junk);
}

class ObjCRuntimeTest : public ObjCTest {};

// Fails if gnustep-base's _Block_copy wins over libBlocksRuntime's (link order).
TEST_F(ObjCRuntimeTest, CopiedBlockOutlivesTheFrameThatMadeIt) {
  const void* stackAddress = nullptr;
  Counter counter = storeCounter(41, &stackAddress);
  EXPECT_NE((const void*)counter, stackAddress);
  overwriteStack();
  EXPECT_EQ(counter(), 41);
  EXPECT_EQ(counter(), 42);
  Block_release(counter);
}

// Unlike Apple's runtime, copying a block does not retain the objects it captures: code that
// stores a block must keep what the block uses alive by other means.
TEST_F(ObjCRuntimeTest, CopiedBlockDoesNotRetainCapturedObjects) {
  NSObject* captured = [[NSObject new] autorelease];
  const NSUInteger before = captured.retainCount;
  void (^stored)(void) = Block_copy(^{
    (void)[captured hash];
  });
  EXPECT_EQ(captured.retainCount, before);
  stored();
  Block_release(stored);
}

// There are no zeroing weak references here, not even through GNUstep's weak collection options.
TEST_F(ObjCRuntimeTest, WeakPointerStorageDoesNotZero) {
  NSPointerArray* weak = [[[NSPointerArray alloc] initWithOptions:NSPointerFunctionsWeakMemory] autorelease];
  NSObject* object = [NSObject new];
  void* const address = object;
  [weak addPointer:object];
  [object release];
  EXPECT_EQ([weak pointerAtIndex:0], address);
}

}  // namespace
