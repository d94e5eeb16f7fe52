#pragma once

#include <memory>

#include "Kivo/Formats/FullScreen/KivoAdLoader.h"
#include "Kivo/Formats/FullScreen/KivoAppOpenAd.h"
#include "Kivo/Values/KivoAdUnit.h"

namespace kivo {

// Loads app-open ads for one ad unit; the unit's placement is not used.
class KivoAppOpenAdLoader final : public KivoAdLoader<KivoAppOpenAd> {
 public:
  // May be the SDK's first use, which then assembles its core on the calling thread. No load starts.
  static std::shared_ptr<KivoAppOpenAdLoader> make(KivoAdUnit unit);

 private:
  explicit KivoAppOpenAdLoader(KivoAdUnit unit);
};

}  // namespace kivo
