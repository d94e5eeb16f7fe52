/*
 * Ties the interstitial format to the shared full-screen ad, which does the loading, the
 * presenting and the event handling.
 */
#include "Platform/AdServing/FullScreen/InterstitialAd.h"

namespace platform::adserving {

InterstitialAd::InterstitialAd(std::string adUnitId, ScriptedResponse response)
    : FullScreenAd(AdFormat::interstitial, std::move(adUnitId), std::move(response)) {}

void InterstitialAd::load(const std::string& adUnitId, std::shared_ptr<const Request> request,
                          LoadCompletion completion) {
  loadAd<InterstitialAd>("InterstitialAd.load", AdFormat::interstitial, adUnitId, request, std::move(completion));
}

void InterstitialAd::present(const std::shared_ptr<ui::ViewController>& rootViewController) {
  // Empty details leave just the unit in the log entry, and without a handler no reward can be
  // earned.
  presentAd(rootViewController, "", nullptr);
}

}  // namespace platform::adserving
