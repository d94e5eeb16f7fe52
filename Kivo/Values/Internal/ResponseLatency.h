#pragma once

#include "Platform/AdServing/ResponseInfo.h"

namespace kivo {

// The latency of a response in milliseconds: the sum over every network the mediation chain tried.
double responseLatency(const platform::adserving::ResponseInfo& responseInfo);

}  // namespace kivo
