#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Kivo/Values/Internal/KivoAppInfo.h"

// What the SDK made of its backend's answer at start-up.
namespace demo::PublishedAppInfo {

// The app info the SDK published last; none before its start-up found one.
std::optional<kivo::KivoAppInfo> latest();

// The ad units of config/app-info.json, which the ad formats load, that the published app info
// lacks.
std::vector<std::string> missingDemoUnits();

}  // namespace demo::PublishedAppInfo
