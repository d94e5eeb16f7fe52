#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCLogLevel.h"

NS_ASSUME_NONNULL_BEGIN

// Called once when start-up ends, on the main thread: nil on success, else why it failed.
typedef void (^KivoObjCInitializationCompletion)(NSError* _Nullable error);

// The SDK's entry object. It keeps nothing itself: every property reads or writes the SDK's own
// value at the moment of the call, so every instance behaves the same.
@interface KivoObjCAds : NSObject

// Made on first use and kept for the process.
@property(class, nonatomic, readonly) KivoObjCAds* shared;

// The server-side-verification user of rewarded ads.
@property(nonatomic, copy, nullable) NSString* userId;
// The consent values are read by -initializeWithCompletion:; one set later counts from the next
// call. nil means not set: nothing is sent for it. A number is stored as its boolValue.
@property(nonatomic, copy, nullable) NSNumber* hasUserConsent;
@property(nonatomic, copy, nullable) NSString* gdprConsentString;
@property(nonatomic, copy, nullable) NSNumber* doNotSell;
@property(nonatomic, copy, nullable) NSString* ccpaString;
@property(nonatomic, copy, nullable) NSNumber* isTaggedForChildDirectedTreatment;
// The process-wide log level. A value that is not a KivoObjCLogLevel leaves it unchanged.
@property(nonatomic) KivoObjCLogLevel logLevel;

- (instancetype)init NS_DESIGNATED_INITIALIZER;

// Starts the SDK: reports the previous run's crash markers, fetches the app info and starts the ad
// networks. Returns at once, from any thread; the work and the completion run on the main thread.
// Each call repeats every step. The completion's copy does not retain the objects it captures: keep
// them alive until it has run.
- (void)initializeWithCompletion:(nullable KivoObjCInitializationCompletion)completion;

@end

NS_ASSUME_NONNULL_END
