#pragma once

#include "Kivo/Values/KivoAdFormat.h"

namespace kivo {

// The size of a banner view's ad: a banner of 320 x 50 points or an MREC of 300 x 250.
enum class KivoAdBannerSize { banner, MREC };

constexpr double width(KivoAdBannerSize size) { return size == KivoAdBannerSize::banner ? 320 : 300; }
constexpr double height(KivoAdBannerSize size) { return size == KivoAdBannerSize::banner ? 50 : 250; }
// The format of the view's ads, in callbacks and analytics.
constexpr KivoAdFormat adFormat(KivoAdBannerSize size) {
  return size == KivoAdBannerSize::banner ? KivoAdFormat::banner : KivoAdFormat::mrec;
}

}  // namespace kivo
