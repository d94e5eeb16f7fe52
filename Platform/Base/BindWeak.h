#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// A closure for later (a task, a timer, a notification, a callback) that must not keep its owner
// alive: each call runs `action` on the owner while it lives and does nothing once it is gone.
// `action` is a member function of the owner or a callable taking the owner first; the call's own
// arguments follow it.
//
//   timer_.start(5s, platform::bindWeak(this, &Uploader::flush));
//   subject.subscribe(platform::bindWeak(weakView, [](View& view, int value) { view.show(value); }));
//
// A call whose owner is gone returns nothing, so `action` returns nothing either.
template <class Owner, class Action>
auto bindWeak(std::weak_ptr<Owner> owner, Action action) {
  return [owner = std::move(owner), action = std::move(action)](auto&&... arguments) mutable {
    static_assert(std::is_void_v<std::invoke_result_t<Action&, Owner&, decltype(arguments)...>>,
                  "a weakly bound action returns nothing: there is nothing to return once its owner is gone");
    if (const std::shared_ptr<Owner> strong = owner.lock()) {
      std::invoke(action, *strong, std::forward<decltype(arguments)>(arguments)...);
    }
  };
}

template <class Owner, class Action>
auto bindWeak(const std::shared_ptr<Owner>& owner, Action action) {
  return bindWeak(std::weak_ptr<Owner>(owner), std::move(action));
}

// From inside the owner: `this` of a type shared through enable_shared_from_this (on one of its
// bases too). Before the owner is first shared there is nothing to hold, so the closure never runs.
template <class Owner, class Action>
requires requires(Owner* self) { self->weak_from_this(); }
auto bindWeak(Owner* self, Action action) {
  using Base = typename decltype(self->weak_from_this())::element_type;
  return bindWeak(self->weak_from_this(), [action = std::move(action)](Base& base, auto&&... arguments) mutable {
    std::invoke(action, static_cast<Owner&>(base), std::forward<decltype(arguments)>(arguments)...);
  });
}

}  // namespace platform
