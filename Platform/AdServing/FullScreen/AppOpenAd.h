#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Platform/AdServing/FullScreen/FullScreenAd.h"

namespace platform::adserving {

// A full-screen ad shown when the app comes to the foreground.
class AppOpenAd final : public FullScreenAd {
 public:
  using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd>, ErrorPtr)>;

  // The ad or the error, on the main thread. Any thread; the request may be null.
  static void load(const std::string& adUnitId, std::shared_ptr<const Request> request, LoadCompletion completion);

  // Main thread; without a view controller, over the key window's topmost one. When the ad cannot go
  // on screen, the delegate hears why.
  void present(const std::shared_ptr<ui::ViewController>& rootViewController);

 private:
  friend class FullScreenAd;
  AppOpenAd(std::string adUnitId, ScriptedResponse response);
};

}  // namespace platform::adserving
