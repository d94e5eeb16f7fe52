#include "Kivo/Formats/Shared/Internal/ResponseAdInfo.h"

#include <optional>
#include <utility>

#include "Kivo/Values/Internal/KivoAdInfoInternal.h"
#include "Kivo/Values/Internal/ResponseLatency.h"

namespace kivo {

KivoAdInfo makeResponseAdInfo(KivoAdFormat adFormat, std::string adUnitId,
                              const platform::adserving::ResponseInfo& responseInfo) {
  std::optional<std::string> network;
  if (responseInfo.loadedAdNetworkResponseInfo) network = responseInfo.loadedAdNetworkResponseInfo->adSourceName;
  return KivoAdInfoInternal::make(adFormat, std::move(adUnitId), responseLatency(responseInfo), std::move(network));
}

}  // namespace kivo
