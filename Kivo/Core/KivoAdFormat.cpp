#include "Kivo/Core/KivoAdFormat.h"

#include <array>

#include "Kivo/Core/KivoAdFormatInternal.h"

namespace kivo {
namespace {

struct FormatNames {
  KivoAdFormat format;
  std::string_view raw;
  std::string_view analytics;
};

constexpr std::array<FormatNames, 7> kFormatNames{{
    {KivoAdFormat::banner, "banner", "banner"},
    {KivoAdFormat::mrec, "mrec", "mrec"},
    {KivoAdFormat::interstitial, "interstitial", "interstitial"},
    {KivoAdFormat::rewarded, "rewarded", "rewarded_video"},
    {KivoAdFormat::native, "native", "native"},
    {KivoAdFormat::lightPopup, "lightPopup", "light_poup"},
    {KivoAdFormat::appOpen, "appOpen", "app_open"},
}};

const FormatNames& namesOf(KivoAdFormat format) {
  for (const FormatNames& entry : kFormatNames) {
    if (entry.format == format) return entry;
  }
  return kFormatNames.front();
}

}  // namespace

std::string_view rawValue(KivoAdFormat format) { return namesOf(format).raw; }

std::string_view analyticsName(KivoAdFormat format) { return namesOf(format).analytics; }

template <>
std::optional<KivoAdFormat> fromRawValue<KivoAdFormat>(std::string_view raw) {
  for (const FormatNames& entry : kFormatNames) {
    if (entry.raw == raw) return entry.format;
  }
  return std::nullopt;
}

}  // namespace kivo
