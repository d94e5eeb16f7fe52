#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Platform/AdServing/Guarded.h"
#include "Platform/AdServing/Native/AdChoicesPosition.h"
#include "Platform/AdServing/Native/AdLoaderAdType.h"
#include "Platform/AdServing/Native/AdLoaderDelegate.h"
#include "Platform/AdServing/Native/AdLoaderOptions.h"
#include "Platform/UI/Views/ViewController.h"

namespace platform::adserving {

class Request;

// Loads native ads of one ad unit. Made with std::make_shared and loaded from any thread; the
// results reach the delegate on the main thread, and none once the loader is gone.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  AdLoader(std::string adUnitId, std::weak_ptr<ui::ViewController> rootViewController,
           std::vector<AdLoaderAdType> adTypes, std::vector<std::shared_ptr<const AdLoaderOptions>> options);

  const std::string& adUnitId() const { return adUnitId_; }
  std::shared_ptr<ui::ViewController> rootViewController() const { return rootViewController_.lock(); }
  const std::vector<AdLoaderAdType>& adTypes() const { return adTypes_; }
  // From the native ad view options among the loader's options; top right without any.
  AdChoicesPosition adChoicesPosition() const { return adChoicesPosition_; }

  std::shared_ptr<AdLoaderDelegate> delegate() const { return delegate_.get().lock(); }
  void setDelegate(std::weak_ptr<AdLoaderDelegate> delegate) { delegate_.set(std::move(delegate)); }

  // While a load has not reported.
  bool isLoading() const { return loading_.load() > 0; }
  // The request may be null. A loader asked for no native ads fails as an invalid argument.
  void load(std::shared_ptr<const Request> request);

 private:
  const std::string adUnitId_;
  const std::weak_ptr<ui::ViewController> rootViewController_;
  const std::vector<AdLoaderAdType> adTypes_;
  const AdChoicesPosition adChoicesPosition_;
  Guarded<std::weak_ptr<AdLoaderDelegate>> delegate_;
  std::atomic<int> loading_{0};
};

}  // namespace platform::adserving
