#pragma once

#include "Kivo/Formats/Banner/CommonAdBannerView.h"

namespace kivo {

// The banner view's loader factory: a KivoAdBannerLoader for the looked-up unit, made on the main
// thread.
CommonAdBannerView::BannerLoaderFactory bannerLoaderFactory();

}  // namespace kivo
