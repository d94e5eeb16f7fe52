#include "tests/Support/KivoProcessState.h"

#include "Kivo/Core/Internal/KivoAdsInternal.h"
#include "Kivo/Core/Internal/KivoKeyManagerInternal.h"
#include "Kivo/Telemetry/Internal/AdEventLoggerInternal.h"
#include "Kivo/Telemetry/Internal/AppLifecycleObserverInternal.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStoreInternal.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/AdNetworks/ApsSdk.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/MobileAds.h"

namespace platform::detail {
void resetSharedURLSessionForTesting();  // defined by Platform/Net for tests
}

namespace kivo::testing {

void resetProcessState() {
  KivoAdsInternal::resetForTesting();
  AdEventLoggerInternal::resetForTesting();
  AppLifecycleObserverInternal::resetForTesting();
  CrashMarkerStoreInternal::resetForTesting();
  KivoKeyManagerInternal::resetForTesting();
  KivoLogger::setCurrentLevel(KivoLogLevel::off);
  platform::adnetworks::NetworkCallLog::shared().clear();
  platform::adnetworks::aps::setInitBehaviour({});
  platform::adserving::MobileAds::sharedInstance().resetForTesting();
  // A new process opens new connections; idle ones would also hold a test server's stop.
  platform::detail::resetSharedURLSessionForTesting();
}

}  // namespace kivo::testing
