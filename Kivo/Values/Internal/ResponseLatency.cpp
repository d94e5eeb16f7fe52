/*
 * Adds up the networks' latencies, taken as seconds, and converts once: 0.2 and 0.3 give 500.
 */
#include "Kivo/Values/Internal/ResponseLatency.h"

namespace kivo {

double responseLatency(const platform::adserving::ResponseInfo& responseInfo) {
  double seconds = 0;
  for (const auto& network : responseInfo.adNetworkResponses) seconds += network.latency;
  return seconds * 1000;
}

}  // namespace kivo
