/*
 * Ties the app-open format to the shared full-screen ad; loading, presenting and event handling
 * all run in the base class.
 */
#include "Platform/AdServing/FullScreen/AppOpenAd.h"

namespace platform::adserving {

AppOpenAd::AppOpenAd(std::string adUnitId, ScriptedResponse response)
    : FullScreenAd(AdFormat::appOpen, std::move(adUnitId), std::move(response)) {}

void AppOpenAd::load(const std::string& adUnitId, std::shared_ptr<const Request> request, LoadCompletion completion) {
  loadAd<AppOpenAd>("AppOpenAd.load", AdFormat::appOpen, adUnitId, request, std::move(completion));
}

void AppOpenAd::present(const std::shared_ptr<ui::ViewController>& rootViewController) {
  // The null handler makes earnReward refuse for this ad.
  presentAd(rootViewController, "", nullptr);
}

}  // namespace platform::adserving
