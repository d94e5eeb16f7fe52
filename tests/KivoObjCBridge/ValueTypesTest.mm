#import "KivoObjCBridge/KivoObjCAdInfo.h"
#import "KivoObjCBridge/KivoObjCRewardedItem.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

class ValueTypesTest : public ObjCTest {};

TEST_F(ValueTypesTest, AdInfoKeepsWhatItWasGiven) {
  NSNumber* latency = [NSNumber numberWithDouble:12.5];
  KivoObjCAdInfo* info = [[[KivoObjCAdInfo alloc] initWithAdFormat:KivoObjCAdFormatRewarded
                                                          adUnitId:@"unit-1"
                                                           latency:latency
                                                         adNetwork:@"admob"] autorelease];
  EXPECT_EQ(info.adFormat, KivoObjCAdFormatRewarded);
  EXPECT_OBJC_EQ(info.adUnitId, @"unit-1");
  EXPECT_EQ(info.latency, latency);
  EXPECT_EQ(info.latency.doubleValue, 12.5);
  EXPECT_OBJC_EQ(info.adNetwork, @"admob");
}

TEST_F(ValueTypesTest, AdInfoWithoutLatencyOrNetwork) {
  KivoObjCAdInfo* info = [[[KivoObjCAdInfo alloc] initWithAdFormat:KivoObjCAdFormatAppOpen
                                                          adUnitId:@"unit-2"
                                                           latency:nil
                                                         adNetwork:nil] autorelease];
  EXPECT_EQ(info.adFormat, KivoObjCAdFormatAppOpen);
  EXPECT_OBJC_EQ(info.adUnitId, @"unit-2");
  EXPECT_EQ(info.latency, nil);
  EXPECT_EQ(info.adNetwork, nil);
}

TEST_F(ValueTypesTest, ValuesCopyTheStringsTheyAreGiven) {
  NSMutableString* unitId = [NSMutableString stringWithString:@"unit-3"];
  NSMutableString* network = [NSMutableString stringWithString:@"meta"];
  NSMutableString* rewardType = [NSMutableString stringWithString:@"coins"];
  KivoObjCAdInfo* info = [[[KivoObjCAdInfo alloc] initWithAdFormat:KivoObjCAdFormatBanner
                                                          adUnitId:unitId
                                                           latency:nil
                                                         adNetwork:network] autorelease];
  KivoObjCRewardedItem* item = [[[KivoObjCRewardedItem alloc] initWithAmount:10 rewardType:rewardType] autorelease];

  [unitId appendString:@"-changed"];
  [network appendString:@"-changed"];
  [rewardType appendString:@"-changed"];

  EXPECT_OBJC_EQ(info.adUnitId, @"unit-3");
  EXPECT_OBJC_EQ(info.adNetwork, @"meta");
  EXPECT_EQ(item.amount, 10);
  EXPECT_OBJC_EQ(item.rewardType, @"coins");
}

TEST_F(ValueTypesTest, ValuesReleaseWhatTheyHoldWhenFreed) {
  NSNumber* latency = [[NSNumber alloc] initWithDouble:40.25];
  NSString* unitId = [[NSString alloc] initWithFormat:@"unit-%d", 4];
  NSString* rewardType = [[NSString alloc] initWithFormat:@"gems-%d", 4];
  const NSUInteger latencyCount = latency.retainCount;
  const NSUInteger unitIdCount = unitId.retainCount;
  const NSUInteger rewardTypeCount = rewardType.retainCount;

  KivoObjCAdInfo* info = [[KivoObjCAdInfo alloc] initWithAdFormat:KivoObjCAdFormatNative
                                                         adUnitId:unitId
                                                          latency:latency
                                                        adNetwork:nil];
  KivoObjCRewardedItem* item = [[KivoObjCRewardedItem alloc] initWithAmount:1 rewardType:rewardType];
  EXPECT_GT(latency.retainCount, latencyCount);
  [info release];
  [item release];

  EXPECT_EQ(latency.retainCount, latencyCount);
  EXPECT_EQ(unitId.retainCount, unitIdCount);
  EXPECT_EQ(rewardType.retainCount, rewardTypeCount);
  [latency release];
  [unitId release];
  [rewardType release];
}

// A nil that gets past the nonnull annotation must not surface as a nil property.
TEST_F(ValueTypesTest, NilTextsForNonnullPropertiesBecomeEmpty) {
  NSString* missing = nil;
  KivoObjCAdInfo* info = [[[KivoObjCAdInfo alloc] initWithAdFormat:KivoObjCAdFormatBanner
                                                          adUnitId:missing
                                                           latency:nil
                                                         adNetwork:nil] autorelease];
  KivoObjCRewardedItem* item = [[[KivoObjCRewardedItem alloc] initWithAmount:0 rewardType:missing] autorelease];
  EXPECT_OBJC_EQ(info.adUnitId, @"");
  EXPECT_OBJC_EQ(item.rewardType, @"");
}

// -init is a compile error for both; a dynamic call still makes no object (and leaks none).
TEST_F(ValueTypesTest, PlainInitMakesNoObject) {
  for (Class cls : {[KivoObjCAdInfo class], [KivoObjCRewardedItem class]}) {
    id allocated = [cls alloc];
    EXPECT_EQ([allocated performSelector:@selector(init)], nil) << NSStringFromClass(cls).UTF8String;
  }
}

}  // namespace
