#pragma once

#include <optional>
#include <string>

#include "Kivo/Values/KivoAdFormat.h"

namespace kivo {

struct KivoAdInfoInternal;

// Describes a loaded (or requested) ad to every callback. Only the SDK makes one.
class KivoAdInfo {
 public:
  KivoAdFormat adFormat;
  std::string adUnitId;           // the SDK's own unit ID, never the mediation unit ID
  std::optional<double> latency;  // milliseconds; absent before a response exists

 private:
  friend struct KivoAdInfoInternal;
  KivoAdInfo(KivoAdFormat format, std::string unitId, std::optional<double> latencyMs,
             std::optional<std::string> network);

  std::optional<std::string> adNetwork_;  // the ad source that served it, for analytics only
};

}  // namespace kivo
