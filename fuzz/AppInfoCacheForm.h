#pragma once

#include "Kivo/Values/Internal/KivoAppInfo.h"

namespace kivo::fuzz {

// What the app-info cache keeps of an app info: all but the SDK configuration.
inline KivoAppInfo cacheFormOf(KivoAppInfo info) {
  info.sdkConfig.reset();
  return info;
}

}  // namespace kivo::fuzz
