#pragma once

// The SDK's public API: the one header a host includes. Every header it reaches is public and lies
// outside any Internal/ folder; every other header of Kivo/ is the SDK's own (scripts/check-layers).

#include "Kivo/Core/KivoAds.h"
#include "Kivo/Core/Plugins/PluginRegisterble.h"
#include "Kivo/Formats/LightPopup/KivoLightPopupConfiguration.h"
#include "Kivo/Formats/LineBanner/KivoLineNativeAdConfiguration.h"
#include "Kivo/Values/KivoAdFormat.h"
#include "Kivo/Values/KivoAdInfo.h"
#include "Kivo/Values/KivoAdListener.h"
#include "Kivo/Values/KivoAdUnit.h"
#include "Kivo/Values/KivoAppOpenListener.h"
#include "Kivo/Values/KivoDisplayListener.h"
#include "Kivo/Values/KivoError.h"
#include "Kivo/Values/KivoInterstitialListener.h"
#include "Kivo/Values/KivoLightPopupListener.h"
#include "Kivo/Values/KivoLogLevel.h"
#include "Kivo/Values/KivoPlugin.h"
#include "Kivo/Values/KivoRewardedItem.h"
#include "Kivo/Values/KivoRewardedListener.h"
#include "Kivo/Values/PlatformErrorExtension.h"
