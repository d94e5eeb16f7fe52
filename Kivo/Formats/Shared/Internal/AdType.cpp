#include "Kivo/Formats/Shared/Internal/AdType.h"

namespace kivo {
namespace {

constexpr platform::CaseTable<AdType, std::string_view, 2> kDisplayNames = {{
    {AdType::banner, "Banner"},
    {AdType::native, "Native"},
}};

}  // namespace

std::string_view displayName(AdType type) { return platform::caseValue(kDisplayNames, type); }

}  // namespace kivo
