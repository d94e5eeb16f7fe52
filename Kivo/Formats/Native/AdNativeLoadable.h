#pragma once

#include <functional>

#include "Kivo/Formats/Native/KivoAdNative.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Runtime/Duration.h"

namespace kivo {

// What a native view needs of its loader: one ad at a time, on request.
class AdNativeLoadable {
 public:
  // The loaded ad, or the KivoError that ended the load.
  using LoadCompletion = std::function<void(platform::Result<KivoAdNative>)>;

  virtual ~AdNativeLoadable() = default;

  // Clicks, impressions and paid events of the loaded ads; the view sets the closures.
  virtual KivoAdListener<void>& listener() = 0;
  // The unit's refresh interval.
  virtual platform::Duration refreshInterval() const = 0;
  // Any thread. `completion` runs exactly once, on whatever thread the ad-serving SDK reports on,
  // with this load's own result: a newer loadAd() or the loader's end finishes a pending load with
  // an error.
  virtual void loadAd(LoadCompletion completion) = 0;
};

}  // namespace kivo
