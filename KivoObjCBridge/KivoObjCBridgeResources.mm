#import "KivoObjCBridge/KivoObjCBridgeResources.h"

// Marks the bundle that holds this code: a class of its own, so the answer does not change if a
// host subclasses KivoObjCBridgeResources.
@interface BundleFinder : NSObject
@end

@implementation BundleFinder
@end

@implementation KivoObjCBridgeResources

+ (NSBundle*)bundle {
  static NSBundle* const bundle = [[NSBundle bundleForClass:[BundleFinder class]] retain];
  return bundle;
}

@end
