/*
 * Sets Meta's log level in the background and passes on the tracking permission.
 */
#include "Kivo/Core/Networks/Internal/MetaNetwork.h"

#include "Kivo/Core/Networks/Internal/DetachedStart.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/AdNetworks/NetworkSdks.h"

namespace kivo {
namespace {
namespace meta = platform::adnetworks::meta;

// Meta gets its own numbers, 0, 2 and 6; a value outside the enum falls back to the one for off.
int metaLogLevel(KivoLogLevel level) {
  switch (level) {
    case KivoLogLevel::off:
      return 0;
    case KivoLogLevel::error:
      return 2;
    case KivoLogLevel::debug:
      return 6;
  }
  return 0;
}
}  // namespace

void MetaNetwork::initializeNetwork(const KivoConfiguration&, NetworkStartCompletion completion) const {
  startDetached(
      [](NetworkStartCompletion done) {
        meta::setLogLevel(metaLogLevel(KivoLogger::currentLevel()));
        done(true);
      },
      std::move(completion));
}

void MetaNetwork::applyPrivacySettings(const PrivacySettings& settings) const {
  // The flag is a plain bool with no "not set" state, so it is sent on every call, false by
  // default.
  meta::setAdvertiserTrackingEnabled(settings.isTrackingAuthorized);
}

}  // namespace kivo
