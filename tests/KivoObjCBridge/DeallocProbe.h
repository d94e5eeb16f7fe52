#pragma once

#import <Foundation/Foundation.h>

#include <memory>

// Tells whether one Objective-C object has been freed: a weak reference, which this runtime lacks.
// The first probe of a class hooks the -dealloc its instances run (the nearest one a class of theirs
// defines, never the root class's) for the rest of the process. The object itself is never touched
// again once freed. Main thread only.
class DeallocProbe {
 public:
  explicit DeallocProbe(id object);
  ~DeallocProbe();
  DeallocProbe(const DeallocProbe&) = delete;
  DeallocProbe& operator=(const DeallocProbe&) = delete;

  bool freed() const { return *freed_; }

 private:
  const void* const object_;
  const std::shared_ptr<bool> freed_;
};
