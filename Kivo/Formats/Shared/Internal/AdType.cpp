#include "Kivo/Formats/Shared/Internal/AdType.h"

namespace kivo {

std::string_view displayName(AdType type) { return type == AdType::banner ? "Banner" : "Native"; }

}  // namespace kivo
