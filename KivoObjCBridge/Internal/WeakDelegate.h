#pragma once

#import <Foundation/Foundation.h>
#include <objc/message.h>

#include <atomic>

namespace kivo::objc {

// A wrapper's hold on its host's delegate (`Delegate` is an `id<Protocol>`).
//
// The GCC Objective-C runtime has no zeroing weak references: no __weak, no objc_storeWeak, and
// GNUstep's weak NSPointerArray/NSHashTable options keep the pointer after the object is gone. So
// the delegate is held as delegates were before ARC: not retained, and the host sets the wrapper's
// delegate to nil before the delegate is freed (typically in the delegate's -dealloc). Wrappers say
// so on their `delegate` property. Thread-safe to set and read.
template <class Delegate>
class WeakDelegate {
 public:
  Delegate get() const noexcept { return (Delegate)delegate_.load(std::memory_order_acquire); }
  void set(Delegate delegate) noexcept { delegate_.store((void*)delegate, std::memory_order_release); }

  // Every delegate method is optional: `call(delegate)` runs only when a delegate is set and answers
  // YES to respondsToSelector: for `selector`. The delegate is retained for the call, so a delegate
  // that lets go of itself in the callback survives until the call returns.
  template <class Call>
  void callIfResponds(SEL selector, Call&& call) const {
    Delegate delegate = get();
    if (delegate == nil || ![delegate respondsToSelector:selector]) return;
    [delegate retain];
    call(delegate);
    [delegate release];
  }

  // callIfResponds for a method that returns nothing and takes only objects, sent with `arguments`
  // as the compiler sends a message on this runtime.
  template <class... Objects>
  void send(SEL selector, Objects... arguments) const {
    callIfResponds(selector, [&](Delegate delegate) {
      using Method = void (*)(id, SEL, Objects...);
      reinterpret_cast<Method>(objc_msg_lookup(delegate, selector))(delegate, selector, arguments...);
    });
  }

 private:
  // void*: the atomic builtins do not take Objective-C object pointers.
  std::atomic<void*> delegate_{nullptr};
};

}  // namespace kivo::objc
