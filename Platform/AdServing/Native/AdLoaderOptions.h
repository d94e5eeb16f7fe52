#pragma once

namespace platform::adserving {

// Options an ad loader is made with; each kind of option is a subclass.
class AdLoaderOptions {
 public:
  virtual ~AdLoaderOptions() = default;
};

}  // namespace platform::adserving
