/*
 * Starts APS on the background pool with the app ID, the configured test mode and the current log
 * level, then passes the SDK's callback on to the start-up loop.
 */
#include "Kivo/Core/Networks/Internal/APSNetwork.h"

#include "Kivo/Core/Networks/Internal/DetachedStart.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/AdNetworks/ApsSdk.h"

namespace kivo {
namespace {
namespace aps = platform::adnetworks::aps;

// Here off gives the highest number and debug the lowest, the reverse of KivoLogLevel, so the raw
// value can't be passed through.
int apsLogLevel(KivoLogLevel level) {
  switch (level) {
    case KivoLogLevel::off:
      return 7;
    case KivoLogLevel::error:
      return 5;
    case KivoLogLevel::debug:
      return 0;
  }
  return 7;
}
}  // namespace

void APSNetwork::initializeNetwork(const KivoConfiguration& config, NetworkStartCompletion completion) const {
  // The key and the test flag are copied into the closure, so the background task needs neither
  // this object nor the configuration.
  startDetached(
      [appKey = appKey, testMode = config.isEnabledAPSTestMode](NetworkStartCompletion done) {
        const aps::InitConfiguration configuration{.mraidPolicy = 0,
                                                   .useGeoLocation = true,
                                                   .testMode = testMode,
                                                   .logLevel = apsLogLevel(KivoLogger::currentLevel())};
        aps::initialize(appKey, configuration, [done = std::move(done)](platform::ErrorPtr) { done(true); });
      },
      std::move(completion));
}

}  // namespace kivo
