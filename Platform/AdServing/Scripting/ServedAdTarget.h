#pragma once

#include "Platform/AdServing/AdValue.h"
#include "Platform/Foundation/Error.h"

namespace platform::adserving {

class ServedAd;

// The side of an ad object that scripted events reach, on the main thread. Each answers whether the
// event applied to the ad as it is now.
class ServedAdTarget {
 public:
  virtual ~ServedAdTarget() = default;

  // Whether `ad` is still the ad this object shows (a banner view moves on to its next ad).
  virtual bool serves(const ServedAd& ad) const = 0;
  virtual bool recordImpression(const ServedAd& ad) = 0;
  virtual bool recordClick(const ServedAd& ad) = 0;
  virtual bool reportPaidEvent(const ServedAd& ad, const AdValue& value) = 0;
  virtual bool earnReward(const ServedAd&) { return false; }
  virtual bool failPresentation(const ServedAd&, const ErrorPtr&) { return false; }
  virtual bool dismiss(const ServedAd&) { return false; }
};

}  // namespace platform::adserving
