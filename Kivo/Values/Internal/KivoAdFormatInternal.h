#pragma once

#include <string_view>

#include "Kivo/Values/KivoAdFormat.h"

namespace kivo {

// The format's name in analytics payloads and show-crash metadata. It differs from the raw value
// for rewarded ("rewarded_video"), lightPopup ("light_poup", as the backend expects it) and appOpen
// ("app_open").
std::string_view analyticsName(KivoAdFormat format);

}  // namespace kivo
