#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoLogLevel.h"

namespace kivo {

struct KivoAdsInternal;
class KivoService;

// The SDK's entry object. Its first use (here, or by any loader or view) assembles the core:
// the app key, the configuration file, the backend client, the core service and the event logger.
class KivoAds final {
 public:
  // The one instance of the process.
  static KivoAds& shared();

  KivoAds(const KivoAds&) = delete;
  KivoAds& operator=(const KivoAds&) = delete;

  // Set by the host, from one thread, before the start-up that reads them. An absent consent value
  // means "not set": nothing is sent for it.
  std::optional<std::string> userId;  // the server-side-verification user of rewarded ads
  std::optional<bool> hasUserConsent;
  std::optional<std::string> gdprConsentString;
  std::optional<bool> doNotSell;
  std::optional<std::string> ccpaString;
  std::optional<bool> isTaggedForChildDirectedTreatment;

  // The process-wide log level; it starts at off.
  KivoLogLevel logLevel() const;
  void setLogLevel(KivoLogLevel level);

  // Starts the SDK: reports the previous run's crash markers, fetches the app info and starts the
  // ad networks. `completion` runs once, on the main thread, with no error or with the reason
  // start-up failed. Each call repeats every step.
  void initialized(std::function<void(KivoErrorPtr)> completion);

 private:
  friend struct KivoAdsInternal;
  KivoAds();

  std::shared_ptr<KivoService> service_;
};

}  // namespace kivo
