#import "examples/objc-demo/ObjCDescription.h"

#include <optional>

#import "KivoObjCBridge/KivoObjCAdInfo.h"
#include "examples/demo/CallbackLog.h"

namespace demo::ObjCDescription {
namespace {

const char* formatName(KivoObjCAdFormat format) {
  switch (format) {
    case KivoObjCAdFormatBanner:
      return "banner";
    case KivoObjCAdFormatInterstitial:
      return "interstitial";
    case KivoObjCAdFormatRewarded:
      return "rewarded";
    case KivoObjCAdFormatNative:
      return "native";
    case KivoObjCAdFormatAppOpen:
      return "appOpen";
  }
  return "unknown format";
}

}  // namespace

std::string of(KivoObjCAdInfo* adInfo) {
  if (adInfo == nil) return "no ad info";
  const std::optional<double> latency =
      adInfo.latency != nil ? std::optional<double>([adInfo.latency doubleValue]) : std::nullopt;
  return CallbackLog::describe(formatName(adInfo.adFormat), [adInfo.adUnitId UTF8String], latency);
}

std::string of(NSError* error) {
  if (error == nil) return "no error";
  return std::string([error.domain UTF8String]) + " " + std::to_string(static_cast<long>(error.code)) + ", " +
         [error.localizedDescription UTF8String];
}

}  // namespace demo::ObjCDescription
