#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCAdFormat.h"
#import "KivoObjCBridge/KivoObjCBridgeDefines.h"

NS_ASSUME_NONNULL_BEGIN

// What a delegate learns about the ad behind a callback. Immutable.
@interface KivoObjCAdInfo : NSObject {
 @private
  KivoObjCAdFormat _adFormat;
  NSString* _adUnitId;
  NSNumber* _latency;
  NSString* _adNetwork;
}

@property(nonatomic, readonly) KivoObjCAdFormat adFormat;
// The SDK's own ad unit ID, not the mediation unit ID.
@property(nonatomic, readonly, copy) NSString* adUnitId;
// Milliseconds, as a double; nil when the ad has none yet.
@property(nonatomic, readonly, retain, nullable) NSNumber* latency;
@property(nonatomic, readonly, copy, nullable) NSString* adNetwork;

- (instancetype)initWithAdFormat:(KivoObjCAdFormat)adFormat
                        adUnitId:(NSString*)adUnitId
                         latency:(nullable NSNumber*)latency
                       adNetwork:(nullable NSString*)adNetwork NS_DESIGNATED_INITIALIZER;
- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithAdFormat:adUnitId:latency:adNetwork:");

@end

NS_ASSUME_NONNULL_END
