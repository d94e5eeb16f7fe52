#pragma once

#import <Foundation/Foundation.h>

#import "KivoObjCBridge/KivoObjCBridgeDefines.h"

NS_ASSUME_NONNULL_BEGIN

// The reward a rewarded ad grants. Immutable.
@interface KivoObjCRewardedItem : NSObject {
 @private
  NSInteger _amount;
  NSString* _rewardType;
}

@property(nonatomic, readonly) NSInteger amount;
@property(nonatomic, readonly, copy) NSString* rewardType;

- (instancetype)initWithAmount:(NSInteger)amount rewardType:(NSString*)rewardType NS_DESIGNATED_INITIALIZER;
- (instancetype)init KIVO_OBJC_UNAVAILABLE("use -initWithAmount:rewardType:");

@end

NS_ASSUME_NONNULL_END
