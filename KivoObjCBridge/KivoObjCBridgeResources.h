#pragma once

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

// For hosts: where the bridge's code and resources live. The SDK itself never reads it.
@interface KivoObjCBridgeResources : NSObject

// Looked up on first use and kept for the process.
@property(class, nonatomic, readonly) NSBundle* bundle;

@end

NS_ASSUME_NONNULL_END
