#pragma once

#import <Foundation/Foundation.h>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#import "KivoObjCBridge/Base/Internal/Retained.h"
#import "KivoObjCBridge/Internal/WeakDelegate.h"
#include "Platform/Base/BindWeak.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace kivo::objc {

// The C++ side of a wrapper: its host's delegate, and the calls the wrapper makes to it. The wrapper
// owns it through a shared pointer and is not retained by it; the native closures hold it weakly
// (`bindWeak(this, ...)` in a subclass), so once the wrapper is gone they do nothing. The closures
// run on the main thread, where the wrapper is released too.
template <class Delegate>
class DelegateRouter : public std::enable_shared_from_this<DelegateRouter<Delegate>> {
 public:
  explicit DelegateRouter(id wrapper) : wrapper_(wrapper) {}
  virtual ~DelegateRouter() = default;
  DelegateRouter(const DelegateRouter&) = delete;
  DelegateRouter& operator=(const DelegateRouter&) = delete;

  WeakDelegate<Delegate> delegate;

  id wrapper() const { return wrapper_; }

  // Calls `selector` with the wrapper first, now, if the delegate responds to it. The wrapper is
  // held for the call: a delegate may let go of it there.
  template <class... Objects>
  void send(SEL selector, Objects... arguments) const {
    const Retained<id> held(wrapper_);
    delegate.send(selector, wrapper_, arguments...);
  }

  // The same on a later turn of the main queue. The wrapper and the arguments are held until then,
  // and the delegate is read then: one the host cleared or replaced in between is not called.
  template <class... Objects>
  void post(SEL selector, Objects... arguments) {
    platform::MainQueue::async([router = this->shared_from_this(), wrapper = Retained<id>(wrapper_), selector,
                                held = std::make_tuple(Retained<Objects>(arguments)...)] {
      @autoreleasepool {
        std::apply([&](const auto&... objects) { router->delegate.send(selector, wrapper.get(), objects.get()...); },
                   held);
      }
    });
  }

 private:
  const id wrapper_;
};

// `action` inside an autorelease pool: native closures run outside any pool of the host's.
template <class Action>
auto inAutoreleasePool(Action action) {
  return [action = std::move(action)](auto&&... arguments) mutable {
    @autoreleasepool {
      std::invoke(action, std::forward<decltype(arguments)>(arguments)...);
    }
  };
}

// What a wrapper keeps behind its opaque ivar: a shared pointer to its router.
template <class Router>
Router& routerIn(void* slot) {
  return **static_cast<std::shared_ptr<Router>*>(slot);
}

}  // namespace kivo::objc
