#pragma once

#include <memory>

#include "Kivo/Core/Internal/KivoService.h"
#include "Kivo/Core/KivoAds.h"
#include "Kivo/Core/Networks/Internal/PrivacySettings.h"

namespace kivo {

class KivoAdProvider;

// The SDK's side of KivoAds.
struct KivoAdsInternal {
  static std::shared_ptr<KivoService> core(const KivoAds& ads);
  // The core assembly's builder.
  static std::shared_ptr<KivoService> makeKivoService(std::shared_ptr<KivoAdProvider> adProvider);
  // The consent values now, with the tracking rule applied.
  static PrivacySettings privacySnapshot(const KivoAds& ads);
};

}  // namespace kivo
