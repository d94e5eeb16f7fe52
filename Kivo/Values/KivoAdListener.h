#pragma once

#include <functional>
#include <optional>

#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoError.h"

namespace kivo {

struct KivoAdListenerInternal;
struct KivoRevenueInfo;

namespace detail {
template <class T>
struct LoadSuccessHandler {
  using Type = std::function<void(const T& loaded, const std::optional<KivoAdInfo>& adInfo)>;
};
template <>
struct LoadSuccessHandler<void> {
  using Type = std::function<void(const std::optional<KivoAdInfo>& adInfo)>;
};
}  // namespace detail

// The load listener of a loader, view or loaded ad: closures that the host sets and the SDK calls,
// each only when set. `T` is what a load hands over; `void` for nothing.
template <class T>
class KivoAdListener final {
 public:
  using LoadSuccessHandler = typename detail::LoadSuccessHandler<T>::Type;
  using LoadFailHandler = std::function<void(const KivoErrorPtr& error)>;
  using AdInfoHandler = std::function<void(const std::optional<KivoAdInfo>& adInfo)>;

  KivoAdListener() = default;
  KivoAdListener(const KivoAdListener&) = delete;
  KivoAdListener& operator=(const KivoAdListener&) = delete;

  LoadSuccessHandler onAdLoadSuccess;
  LoadFailHandler onAdLoadFail;
  AdInfoHandler onAdClicked;
  AdInfoHandler onAdImpression;

 private:
  friend struct KivoAdListenerInternal;
  // Paid events with their net revenue; only the SDK sets it, to forward them to a plugin.
  std::function<void(const std::optional<KivoAdInfo>&, const KivoRevenueInfo&)> onAdInternalEvent_;
};

}  // namespace kivo
