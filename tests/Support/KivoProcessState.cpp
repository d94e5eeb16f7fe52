#include "tests/Support/KivoProcessState.h"

#include "Kivo/Core/KivoAdsInternal.h"
#include "Kivo/Core/KivoKeyManagerInternal.h"
#include "Kivo/Core/KivoLogger.h"
#include "Kivo/Telemetry/AdEventLoggerInternal.h"
#include "Kivo/Telemetry/AppLifecycleObserverInternal.h"
#include "Kivo/Telemetry/CrashMarkerStoreInternal.h"
#include "Platform/AdNetworks/ApsAdMobUtils.h"
#include "Platform/AdNetworks/NetworkCallLog.h"
#include "Platform/AdServing/MobileAds.h"
#include "Platform/AdServing/Scripting/AdServingScript.h"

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
  platform::adnetworks::aps::resetForTesting();
  platform::adserving::MobileAds::sharedInstance().resetForTesting();
  platform::adserving::AdServingScript::shared().resetForTesting();
  // A new process opens new connections; idle ones would also hold a test server's stop.
  platform::detail::resetSharedURLSessionForTesting();
}

}  // namespace kivo::testing
