#pragma once

#import <Foundation/Foundation.h>

@class KivoObjCAdInfo;
@class KivoObjCNativeView;

NS_ASSUME_NONNULL_BEGIN

// What a native view tells its host, on the main thread, as it happens. Events that come without
// ad info are not told.
@protocol KivoObjCNativeViewDelegate <NSObject>
@optional
- (void)nativeViewDidLoad:(KivoObjCNativeView*)nativeView adInfo:(KivoObjCAdInfo*)adInfo;
// Domain "com.kivo.objcbridge.native", code -1: the description says what went wrong.
- (void)nativeView:(KivoObjCNativeView*)nativeView didFailWithError:(NSError*)error;
- (void)nativeViewDidClick:(KivoObjCNativeView*)nativeView adInfo:(KivoObjCAdInfo*)adInfo;
- (void)nativeViewDidRecordImpression:(KivoObjCNativeView*)nativeView adInfo:(KivoObjCAdInfo*)adInfo;
@end

NS_ASSUME_NONNULL_END
