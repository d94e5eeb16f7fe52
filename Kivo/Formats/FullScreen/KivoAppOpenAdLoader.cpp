/*
 * Ties the generic full-screen loader to the platform's app-open ad: the synchronizer made in the
 * constructor fixes the Kivo ad type, the platform type and the format.
 */
#include "Kivo/Formats/FullScreen/KivoAppOpenAdLoader.h"

#include <utility>

#include "Kivo/Formats/FullScreen/Internal/FullScreenAdFactory.h"
#include "Platform/AdServing/FullScreen/AppOpenAd.h"

namespace kivo {

std::shared_ptr<KivoAppOpenAdLoader> KivoAppOpenAdLoader::make(KivoAdUnit unit) {
  return connected(new KivoAppOpenAdLoader(std::move(unit)));
}

KivoAppOpenAdLoader::KivoAppOpenAdLoader(KivoAdUnit unit)
    : KivoAdLoader(std::move(unit),
                   makeFullScreenAdSynchronizer<KivoAppOpenAd, platform::adserving::AppOpenAd>(KivoAdFormat::appOpen)) {
}

}  // namespace kivo
