#import "KivoObjCBridge/KivoObjCBridge.h"

// KIVO_OBJC_BRIDGE_VERSION is the project's version (CMake), e.g. "1.1.46".
KIVO_OBJC_EXPORT const double KivoObjCBridgeVersionNumber = 1.0;
KIVO_OBJC_EXPORT const unsigned char KivoObjCBridgeVersionString[] = KIVO_OBJC_BRIDGE_VERSION;
