#include "Kivo/Values/Internal/AdLogEventType.h"

namespace kivo {
namespace {

constexpr platform::CaseTable<AdLogEventType, std::string_view, 6> kWireNames = {{
    {AdLogEventType::adClick, "ad_click"},
    {AdLogEventType::adImpression, "ad_impression"},
    {AdLogEventType::adRequest, "ad_request"},
    {AdLogEventType::adResponse, "ad_response"},
    {AdLogEventType::adResponseError, "ad_response_error"},
    {AdLogEventType::markerCheckpoint, "marker_checkpoint"},
}};

}  // namespace

std::string_view wireName(AdLogEventType type) { return platform::caseValue(kWireNames, type); }

}  // namespace kivo
