/*
 * Builds ad infos for the SDK. The constructor is private, so make(), a member of the befriended
 * struct, calls it on behalf of other SDK code; both strings are moved through rather than copied.
 */
#include "Kivo/Values/KivoAdInfo.h"

#include <utility>

#include "Kivo/Values/Internal/KivoAdInfoInternal.h"

namespace kivo {

KivoAdInfo::KivoAdInfo(KivoAdFormat format, std::string unitId, std::optional<double> latencyMs,
                       std::optional<std::string> network)
    : adFormat(format), adUnitId(std::move(unitId)), latency(latencyMs), adNetwork_(std::move(network)) {}

KivoAdInfo KivoAdInfoInternal::make(KivoAdFormat adFormat, std::string adUnitId, std::optional<double> latency,
                                    std::optional<std::string> adNetwork) {
  return KivoAdInfo(adFormat, std::move(adUnitId), latency, std::move(adNetwork));
}

}  // namespace kivo
