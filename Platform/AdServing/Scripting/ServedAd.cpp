/*
 * Passes each thing that happens to an ad on to its target, once the weak pointer shows that the
 * target exists and still serves this ad. Scripted events are queued by playScriptedEvents() and
 * come back through fire() to the same methods that direct callers use, so the same checks apply
 * to both.
 */
#include "Platform/AdServing/Scripting/ServedAd.h"

#include "Platform/AdServing/AdServingError.h"
#include "Platform/AdServing/Scripting/CallbackDelivery.h"
#include "Platform/AdServing/Scripting/ServedAdTarget.h"

namespace platform::adserving {

ServedAd::ServedAd(std::string adUnitId, AdFormat format, std::weak_ptr<ServedAdTarget> target,
                   std::vector<ScriptedEvent> events)
    : adUnitId_(std::move(adUnitId)), format_(format), target_(std::move(target)), events_(std::move(events)) {}

bool ServedAd::isLive() const {
  auto target = target_.lock();
  return target && target->serves(*this);
}

bool ServedAd::recordImpression() {
  auto target = target_.lock();
  if (impressionRecorded_ || !target || !target->serves(*this)) return false;
  // Set from the target's answer, so an impression it refused does not count and can be tried
  // again.
  impressionRecorded_ = target->recordImpression(*this);
  return impressionRecorded_;
}

bool ServedAd::recordClick() {
  auto target = target_.lock();
  return target && target->serves(*this) && target->recordClick(*this);
}

bool ServedAd::reportPaidEvent(const AdValue& value) {
  auto target = target_.lock();
  return target && target->serves(*this) && target->reportPaidEvent(*this, value);
}

bool ServedAd::earnReward() {
  auto target = target_.lock();
  if (rewardEarned_ || !target || !target->serves(*this)) return false;
  // As with impressions, a reward that was turned down leaves the ad able to earn one later.
  rewardEarned_ = target->earnReward(*this);
  return rewardEarned_;
}

bool ServedAd::failPresentation(long code) {
  auto target = target_.lock();
  return target && target->serves(*this) && target->failPresentation(*this, makeError(code));
}

bool ServedAd::dismiss() {
  auto target = target_.lock();
  return target && target->serves(*this) && target->dismiss(*this);
}

bool ServedAd::fire(const ScriptedEvent& event) {
  switch (event.kind) {
    case ScriptedEventKind::impression:
      return recordImpression();
    case ScriptedEventKind::click:
      return recordClick();
    case ScriptedEventKind::paidEvent:
      return reportPaidEvent(event.value);
    case ScriptedEventKind::reward:
      return earnReward();
    case ScriptedEventKind::failPresentation:
      return failPresentation(event.errorCode);
    case ScriptedEventKind::dismiss:
      return dismiss();
  }
  return false;
}

void ServedAd::playScriptedEvents() {
  // Showing the ad again does not replay its events.
  if (eventsPlayed_) return;
  eventsPlayed_ = true;
  for (const auto& event : events_) {
    // The task copies the event and holds the ad weakly, so a waiting event does not keep the ad
    // alive. This needs an ad owned by a shared_ptr; otherwise lock() gives null and nothing
    // fires.
    deliverAfter(event.after, CallbackThread::main, [weak = weak_from_this(), event] {
      if (auto ad = weak.lock()) ad->fire(event);
    });
  }
}

}  // namespace platform::adserving
