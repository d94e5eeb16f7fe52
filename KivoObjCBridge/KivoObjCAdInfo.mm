#import "KivoObjCBridge/KivoObjCAdInfo.h"

#import "KivoObjCBridge/Internal/Unavailable.h"

@implementation KivoObjCAdInfo

@synthesize adFormat = _adFormat;
@synthesize adUnitId = _adUnitId;
@synthesize latency = _latency;
@synthesize adNetwork = _adNetwork;

- (instancetype)initWithAdFormat:(KivoObjCAdFormat)adFormat
                        adUnitId:(NSString*)adUnitId
                         latency:(NSNumber*)latency
                       adNetwork:(NSString*)adNetwork {
  self = [super init];
  if (self != nil) {
    _adFormat = adFormat;
    // A nil slipped past the nonnull annotation becomes "", so the ID is never nil.
    _adUnitId = [(adUnitId ?: @"") copy];
    _latency = [latency retain];
    _adNetwork = [adNetwork copy];
  }
  return self;
}

- (instancetype)init {
  return kivo::objc::refuseUnavailableInit(self);
}

- (void)dealloc {
  [_adUnitId release];
  [_latency release];
  [_adNetwork release];
  [super dealloc];
}

@end
