#pragma once

#include "Platform/Foundation/Error.h"

namespace platform::adserving {

class FullScreenAd;

// Hears what a full-screen ad does on screen, on the main thread. Every method is optional.
class FullScreenContentDelegate {
 public:
  virtual ~FullScreenContentDelegate() = default;

  virtual void adDidRecordImpression(FullScreenAd&) {}
  virtual void adDidRecordClick(FullScreenAd&) {}
  virtual void adDidFailToPresentFullScreenContent(FullScreenAd&, const ErrorPtr&) {}
  virtual void adWillPresentFullScreenContent(FullScreenAd&) {}
  virtual void adWillDismissFullScreenContent(FullScreenAd&) {}
  virtual void adDidDismissFullScreenContent(FullScreenAd&) {}
};

}  // namespace platform::adserving
