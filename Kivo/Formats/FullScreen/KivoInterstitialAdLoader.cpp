/*
 * Ties the generic full-screen loader to the platform's interstitial through the synchronizer it
 * hands to the base class.
 */
#include "Kivo/Formats/FullScreen/KivoInterstitialAdLoader.h"

#include <utility>

#include "Kivo/Formats/FullScreen/Internal/FullScreenAdFactory.h"
#include "Platform/AdServing/FullScreen/InterstitialAd.h"

namespace kivo {

std::shared_ptr<KivoInterstitialAdLoader> KivoInterstitialAdLoader::make(KivoAdUnit unit) {
  // The constructor is private, out of std::make_shared's reach, so connected() gets a plain new
  // object.
  return connected(new KivoInterstitialAdLoader(std::move(unit)));
}

KivoInterstitialAdLoader::KivoInterstitialAdLoader(KivoAdUnit unit)
    : KivoAdLoader(std::move(unit),
                   makeFullScreenAdSynchronizer<KivoInterstitialAd, platform::adserving::InterstitialAd>(
                       KivoAdFormat::interstitial)) {}

}  // namespace kivo
