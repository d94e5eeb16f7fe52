#pragma once

#include <string>

#include "Kivo/Values/KivoAdFormat.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Platform/AdServing/ResponseInfo.h"

namespace kivo {

// The ad info of a loaded ad: its format and unit ID, the response's latency in milliseconds and
// the ad source that served it (absent when the response names none).
KivoAdInfo makeResponseAdInfo(KivoAdFormat adFormat, std::string adUnitId,
                              const platform::adserving::ResponseInfo& responseInfo);

}  // namespace kivo
