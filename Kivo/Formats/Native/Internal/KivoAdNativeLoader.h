#pragma once

#include <memory>
#include <mutex>

#include "Kivo/Formats/Native/AdNativeLoadable.h"
#include "Kivo/Values/Internal/KivoAdUnitItem.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Platform/AdServing/AdValue.h"
#include "Platform/AdServing/Native/AdLoader.h"
#include "Platform/AdServing/Native/AdLoaderDelegate.h"
#include "Platform/AdServing/Native/NativeAd.h"
#include "Platform/AdServing/Native/NativeAdDelegate.h"
#include "Platform/Foundation/Error.h"

namespace kivo {

// Loads the native ads of one synced unit from the ad-serving SDK for one native view, logs the
// native format's analytics events and reports clicks, impressions and paid events through its
// listener. Made with std::make_shared; loads may start on any thread.
class KivoAdNativeLoader final : public AdNativeLoadable,
                                 public platform::adserving::AdLoaderDelegate,
                                 public platform::adserving::NativeAdDelegate,
                                 public std::enable_shared_from_this<KivoAdNativeLoader> {
 public:
  explicit KivoAdNativeLoader(KivoAdUnitItem unit);
  // A load still pending ends with KivoError::unspecified().
  ~KivoAdNativeLoader() override;

  const KivoAdUnitItem& unit() const { return unit_; }
  KivoAdListener<void>& listener() override { return listener_; }
  platform::Duration refreshInterval() const override { return platform::Duration(unit_.refreshInterval); }
  // A load still pending ends first, with an error, and its ad-serving loader is let go.
  void loadAd(LoadCompletion completion) override;

  void adLoaderDidReceiveNativeAd(platform::adserving::AdLoader& adLoader,
                                  const std::shared_ptr<platform::adserving::NativeAd>& nativeAd) override;
  void adLoaderDidFailToReceiveAd(platform::adserving::AdLoader& adLoader, const platform::ErrorPtr& error) override;
  void nativeAdDidRecordImpression(platform::adserving::NativeAd& nativeAd) override;
  void nativeAdDidRecordClick(platform::adserving::NativeAd& nativeAd) override;

 private:
  // Takes the pending load's completion when `adLoader` is the loader of that load; a late result
  // of a loader let go gets nothing.
  LoadCompletion takeCompletion(const platform::adserving::AdLoader& adLoader);
  KivoAdInfo requestAdInfo() const;
  KivoAdInfo adInfoOf(const platform::adserving::NativeAd& nativeAd) const;
  KivoAdNative makeNativeAd(const std::shared_ptr<platform::adserving::NativeAd>& nativeAd) const;
  void handlePaidEvent(const platform::adserving::AdValue& adValue, const KivoAdInfo& adInfo);

  const KivoAdUnitItem unit_;
  KivoAdListener<void> listener_;
  std::mutex mutex_;  // guards the pending load: loads start on one thread, results come on another
  std::shared_ptr<platform::adserving::AdLoader> adLoader_;
  LoadCompletion continuation_;
};

}  // namespace kivo
