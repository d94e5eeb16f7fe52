#pragma once

#include <memory>

#include "Platform/Foundation/Error.h"

namespace platform::adserving {

class AdLoader;
class NativeAd;

// Hears the results of an ad loader's loads, on the main thread. Every method is optional.
class AdLoaderDelegate {
 public:
  virtual ~AdLoaderDelegate() = default;

  virtual void adLoaderDidReceiveNativeAd(AdLoader&, const std::shared_ptr<NativeAd>&) {}
  virtual void adLoaderDidFailToReceiveAd(AdLoader&, const ErrorPtr&) {}
  // After the ads of a load that filled.
  virtual void adLoaderDidFinishLoading(AdLoader&) {}
};

}  // namespace platform::adserving
