#include <cstring>

#import "KivoObjCBridge/KivoObjCBridge.h"
#import "tests/KivoObjCBridge/ObjCTest.h"

namespace {

class ResourcesTest : public ObjCTest {};

TEST_F(ResourcesTest, BundleIsTheOneHoldingTheBridgeAndStaysTheSame) {
  NSBundle* bundle = KivoObjCBridgeResources.bundle;
  ASSERT_NE(bundle, nil);
  EXPECT_EQ(bundle, [NSBundle bundleForClass:[KivoObjCBridgeResources class]]);
  EXPECT_EQ(KivoObjCBridgeResources.bundle, bundle);
}

TEST_F(ResourcesTest, PlainInitIsAvailable) {
  KivoObjCBridgeResources* resources = [[[KivoObjCBridgeResources alloc] init] autorelease];
  EXPECT_NE(resources, nil);
}

TEST(VersionTest, SymbolsGiveInterfaceAndProjectVersion) {
  EXPECT_EQ(KivoObjCBridgeVersionNumber, 1.0);
  EXPECT_STREQ(reinterpret_cast<const char*>(KivoObjCBridgeVersionString), KIVO_EXPECTED_PROJECT_VERSION);
}

}  // namespace
