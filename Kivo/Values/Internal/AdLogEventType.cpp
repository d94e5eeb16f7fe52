#include "Kivo/Values/Internal/AdLogEventType.h"

namespace kivo {

std::string_view wireName(AdLogEventType type) {
  switch (type) {
    case AdLogEventType::adClick:
      return "ad_click";
    case AdLogEventType::adImpression:
      return "ad_impression";
    case AdLogEventType::adRequest:
      return "ad_request";
    case AdLogEventType::adResponse:
      return "ad_response";
    case AdLogEventType::adResponseError:
      return "ad_response_error";
    case AdLogEventType::markerCheckpoint:
      return "marker_checkpoint";
  }
  return "ad_click";
}

}  // namespace kivo
