#pragma once

// The SDK's public API: the one header a host includes. Every header listed here is public and
// includes public headers only; any other header of Kivo/ is the SDK's own.

#include "Kivo/Core/KivoAdFormat.h"
#include "Kivo/Core/KivoAdInfo.h"
#include "Kivo/Core/KivoAdListener.h"
#include "Kivo/Core/KivoAdUnit.h"
#include "Kivo/Core/KivoAppOpenListener.h"
#include "Kivo/Core/KivoDisplayListener.h"
#include "Kivo/Core/KivoError.h"
#include "Kivo/Core/KivoInterstitialListener.h"
#include "Kivo/Core/KivoLightPopupListener.h"
#include "Kivo/Core/KivoLogLevel.h"
#include "Kivo/Core/KivoPlugin.h"
#include "Kivo/Core/KivoRewardedItem.h"
#include "Kivo/Core/KivoRewardedListener.h"
#include "Kivo/Core/PlatformErrorExtension.h"
#include "Kivo/Core/PluginRegisterble.h"
