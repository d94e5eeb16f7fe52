/*
 * Extends the shared display listener with the earned reward, whose handler is assigned through
 * the reference that onEarnedReward() returns.
 */
#pragma once

#include <functional>
#include <optional>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoDisplayListenerBase.h"
#include "Kivo/Values/KivoRewardedItem.h"

namespace kivo {

struct KivoDisplayListenerInternal;

// Made by the loaded rewarded ad; hosts receive it from the ad.
class KivoRewardedListener final : public KivoDisplayListenerBase {
 public:
  using EarnedRewardHandler =
      std::function<void(const std::optional<KivoAdInfo>& adInfo, const std::optional<KivoRewardedItem>& reward)>;

  EarnedRewardHandler& onEarnedReward() { return onEarnedReward_; }
  const EarnedRewardHandler& onEarnedReward() const { return onEarnedReward_; }

 private:
  friend struct KivoDisplayListenerInternal;
  // Private, so outside this class only the friend above can default-construct a listener.
  KivoRewardedListener() = default;

  // Empty until assigned; invoking an empty std::function throws, so test it before the call.
  EarnedRewardHandler onEarnedReward_;
};

}  // namespace kivo
