#pragma once

#import <Foundation/Foundation.h>

#include <utility>

namespace kivo::objc {

// A strong hold on an Objective-C object from C++ (a closure, a queued task): retained while held,
// released when the holder goes away. Copies retain again, so a copyable closure can carry it.
template <class T>
class Retained {
 public:
  Retained() noexcept = default;
  explicit Retained(T object) noexcept : object_([object retain]) {}
  Retained(const Retained& other) noexcept : object_([other.object_ retain]) {}
  Retained(Retained&& other) noexcept : object_(std::exchange(other.object_, nil)) {}
  Retained& operator=(Retained other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Retained() { [object_ release]; }

  T get() const noexcept { return object_; }

 private:
  T object_ = nil;
};

}  // namespace kivo::objc
