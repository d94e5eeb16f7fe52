#import "KivoObjCBridge/KivoObjCRewardedItem.h"

#import "KivoObjCBridge/Internal/Unavailable.h"

@implementation KivoObjCRewardedItem

@synthesize amount = _amount;
@synthesize rewardType = _rewardType;

- (instancetype)initWithAmount:(NSInteger)amount rewardType:(NSString*)rewardType {
  self = [super init];
  if (self != nil) {
    _amount = amount;
    // A nil slipped past the nonnull annotation becomes "", so the type is never nil.
    _rewardType = [(rewardType ?: @"") copy];
  }
  return self;
}

- (instancetype)init {
  return kivo::objc::refuseUnavailableInit(self);
}

- (void)dealloc {
  [_rewardType release];
  [super dealloc];
}

@end
