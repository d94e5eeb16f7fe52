#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// The risky steps a crash marker covers. Declaration order matters: the previous-run report walks
// platform::allCases<CrashMarkerCheckpoint>() in this order and it breaks ties there.
enum class CrashMarkerCheckpoint {
  sdkInit,
  configFetch,
  adNetworkInit,
  adUnitsResync,
  adCallback,
  nativeAd,
  adLoadCrash,  // an unfinished ad load found in the tracker; never a flag file
  adShowCrash,
};

// "kivo_crash_" + raw value + ".flag"; none for adLoadCrash.
std::optional<std::string> flagFileName(CrashMarkerCheckpoint checkpoint);

// The checkpoints of start-up, in order (CrashMarkerStore.initPhaseCheckpoints).
inline constexpr std::array<CrashMarkerCheckpoint, 3> initPhaseCheckpoints = {
    CrashMarkerCheckpoint::sdkInit, CrashMarkerCheckpoint::configFetch, CrashMarkerCheckpoint::adNetworkInit};

bool isInitPhaseCheckpoint(CrashMarkerCheckpoint checkpoint);

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::CrashMarkerCheckpoint> {
  using C = kivo::CrashMarkerCheckpoint;
  static constexpr std::string_view typeName = "CrashMarkerCheckpoint";
  static constexpr std::array<std::pair<C, std::string_view>, 8> cases = {{
      {C::sdkInit, "sdk_init"},
      {C::configFetch, "config_fetch"},
      {C::adNetworkInit, "ad_network_init"},
      {C::adUnitsResync, "ad_units_resync"},
      {C::adCallback, "ad_callback"},
      {C::nativeAd, "native_ad"},
      {C::adLoadCrash, "ad_load_crash"},
      {C::adShowCrash, "ad_show_crash"},
  }};
};
