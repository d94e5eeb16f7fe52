#pragma once

#include <string>

#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/Error.h"

namespace kivo {

// An error from a load or a presentation, as the host receives it: ad-serving errors by their code,
// URL-loading errors by theirs, anything else as unspecified with its description.
KivoErrorPtr makeKivoError(const platform::Error& error);

// An ad-serving error with its code and localized description.
KivoErrorPtr mapAdMobError(long code, const std::string& description);

}  // namespace kivo
