#pragma once

namespace platform::adserving {

class NativeAd;

// Hears what a native ad records, on the main thread. Every method is optional.
class NativeAdDelegate {
 public:
  virtual ~NativeAdDelegate() = default;

  virtual void nativeAdDidRecordImpression(NativeAd&) {}
  virtual void nativeAdDidRecordClick(NativeAd&) {}
};

}  // namespace platform::adserving
