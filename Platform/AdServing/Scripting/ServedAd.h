#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/AdServing/AdValue.h"
#include "Platform/AdServing/Scripting/AdFormat.h"
#include "Platform/AdServing/Scripting/ScriptedEvent.h"

namespace platform::adserving {

class ServedAdTarget;

// One ad the stand-in served: a loaded full-screen ad, a banner view's current ad, or a native ad.
// Tests and the demo make things happen to it as the ad or its user would; the ad's delegates and
// handlers then hear of it as from the real SDK. Main thread only. Each call answers whether it
// applied: never once the ad is gone or replaced, nor when the ad cannot do that now (a click on a
// full-screen ad that is not on screen, a dismissal of what is not presented).
class ServedAd : public std::enable_shared_from_this<ServedAd> {
 public:
  ServedAd(std::string adUnitId, AdFormat format, std::weak_ptr<ServedAdTarget> target,
           std::vector<ScriptedEvent> events);

  const std::string& adUnitId() const { return adUnitId_; }
  AdFormat format() const { return format_; }
  bool isLive() const;

  // At most once per ad, as the SDK counts impressions.
  bool recordImpression();
  bool recordClick();
  bool reportPaidEvent(const AdValue& value);
  // Rewarded ads on screen; at most once.
  bool earnReward();
  // A full-screen ad that is being presented fails with an error of the code.
  bool failPresentation(long code);
  // Closes a full-screen ad, or the page a banner's click opened.
  bool dismiss();
  bool fire(const ScriptedEvent& event);

  // Called by the ad when it is shown: fires its scripted events, each at its delay from now.
  void playScriptedEvents();

 private:
  std::string adUnitId_;
  AdFormat format_;
  std::weak_ptr<ServedAdTarget> target_;
  std::vector<ScriptedEvent> events_;
  bool impressionRecorded_ = false;
  bool rewardEarned_ = false;
  bool eventsPlayed_ = false;
};

}  // namespace platform::adserving
