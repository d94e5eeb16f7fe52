#import "KivoObjCBridge/KivoObjCAds.h"

#include <memory>
#include <optional>

#include "Kivo/Core/KivoAds.h"
#import "KivoObjCBridge/Base/Internal/TextConversion.h"
#import "KivoObjCBridge/Internal/ErrorConversion.h"
#import "KivoObjCBridge/Internal/OwnedBlock.h"
#import "KivoObjCBridge/Internal/RawValue.h"
#include "Platform/Runtime/MainRunLoop.h"

namespace {

using kivo::KivoAds;
using kivo::KivoLogLevel;

NSNumber* makeNumber(const std::optional<bool>& flag) {
  return flag ? [NSNumber numberWithBool:*flag ? YES : NO] : nil;
}

std::optional<bool> makeFlag(NSNumber* number) {
  if (number == nil) return std::nullopt;
  return [number boolValue] != NO;
}

KivoObjCLogLevel makeObjCLogLevel(KivoLogLevel level) {
  switch (level) {
    case KivoLogLevel::off:
      return KivoObjCLogLevelOff;
    case KivoLogLevel::error:
      return KivoObjCLogLevelError;
    case KivoLogLevel::debug:
      return KivoObjCLogLevelDebug;
  }
  return KivoObjCLogLevelOff;
}

KivoLogLevel makeLogLevel(KivoObjCLogLevel level) {
  switch (level) {
    case KivoObjCLogLevelOff:
      return KivoLogLevel::off;
    case KivoObjCLogLevelError:
      return KivoLogLevel::error;
    case KivoObjCLogLevelDebug:
      return KivoLogLevel::debug;
  }
  return KivoLogLevel::off;
}

}  // namespace

@implementation KivoObjCAds

+ (KivoObjCAds*)shared {
  static KivoObjCAds* const shared = [[KivoObjCAds alloc] init];
  return shared;
}

- (instancetype)init {
  return [super init];
}

- (NSString*)userId {
  return kivo::objc::makeNSStringOrNil(KivoAds::shared().userId);
}

- (void)setUserId:(NSString*)userId {
  KivoAds::shared().userId = kivo::objc::makeOptionalStdString(userId);
}

- (NSNumber*)hasUserConsent {
  return makeNumber(KivoAds::shared().hasUserConsent);
}

- (void)setHasUserConsent:(NSNumber*)hasUserConsent {
  KivoAds::shared().hasUserConsent = makeFlag(hasUserConsent);
}

- (NSString*)gdprConsentString {
  return kivo::objc::makeNSStringOrNil(KivoAds::shared().gdprConsentString);
}

- (void)setGdprConsentString:(NSString*)gdprConsentString {
  KivoAds::shared().gdprConsentString = kivo::objc::makeOptionalStdString(gdprConsentString);
}

- (NSNumber*)doNotSell {
  return makeNumber(KivoAds::shared().doNotSell);
}

- (void)setDoNotSell:(NSNumber*)doNotSell {
  KivoAds::shared().doNotSell = makeFlag(doNotSell);
}

- (NSString*)ccpaString {
  return kivo::objc::makeNSStringOrNil(KivoAds::shared().ccpaString);
}

- (void)setCcpaString:(NSString*)ccpaString {
  KivoAds::shared().ccpaString = kivo::objc::makeOptionalStdString(ccpaString);
}

- (NSNumber*)isTaggedForChildDirectedTreatment {
  return makeNumber(KivoAds::shared().isTaggedForChildDirectedTreatment);
}

- (void)setIsTaggedForChildDirectedTreatment:(NSNumber*)isTaggedForChildDirectedTreatment {
  KivoAds::shared().isTaggedForChildDirectedTreatment = makeFlag(isTaggedForChildDirectedTreatment);
}

- (KivoObjCLogLevel)logLevel {
  return makeObjCLogLevel(KivoAds::shared().logLevel());
}

- (void)setLogLevel:(KivoObjCLogLevel)logLevel {
  if (const auto level = kivo::objc::logLevelFromRawValue(logLevel)) {
    KivoAds::shared().setLogLevel(makeLogLevel(*level));
  }
}

- (void)initializeWithCompletion:(KivoObjCInitializationCompletion)completion {
  using Completion = kivo::objc::OwnedBlock<KivoObjCInitializationCompletion>;
  // Shared: the closures that carry it must be copyable. Dropped uncalled, it still lets go.
  auto owned = std::make_shared<Completion>(completion);
  // The SDK's main queue, so that Objective-C and C++ hosts share one main run loop.
  platform::MainQueue::async([owned] {
    KivoAds::shared().initialized([owned](kivo::KivoErrorPtr error) {
      @autoreleasepool {
        owned->callOnce(kivo::objc::makeInitializationError(error));
      }
    });
  });
}

@end
