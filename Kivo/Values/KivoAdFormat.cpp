/*
 * Gives each ad format its analytics name, looked up in a constant table. These names are separate
 * from the raw values: rewarded is "rewarded_video" here but "rewarded" there, so the two must not
 * be interchanged.
 */
#include "Kivo/Values/KivoAdFormat.h"

#include "Kivo/Values/Internal/KivoAdFormatInternal.h"

namespace kivo {
namespace {

constexpr platform::CaseTable<KivoAdFormat, std::string_view, 7> kAnalyticsNames = {{
    {KivoAdFormat::banner, "banner"},
    {KivoAdFormat::mrec, "mrec"},
    {KivoAdFormat::interstitial, "interstitial"},
    {KivoAdFormat::rewarded, "rewarded_video"},
    {KivoAdFormat::native, "native"},
    {KivoAdFormat::lightPopup, "light_poup"},
    {KivoAdFormat::appOpen, "app_open"},
}};

}  // namespace

std::string_view analyticsName(KivoAdFormat format) { return platform::caseValue(kAnalyticsNames, format); }

}  // namespace kivo
