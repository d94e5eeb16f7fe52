#pragma once

#include <string_view>

#include "Platform/Foundation/RawValue.h"

namespace kivo {

// Where an ad view's unit stands between its loader set-up and its loads.
enum class KivoAdLoadingState {
  idle,           // no loader and no set-up running; also after a failed set-up
  syncRequested,  // the set-up (unit lookup and loader creation) is running
  synced,         // a loader exists and no load is running; also after a failed load
  requested,      // a load is outstanding
  received,       // the last load succeeded
};

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::KivoAdLoadingState> {
  using S = kivo::KivoAdLoadingState;
  static constexpr std::string_view typeName = "KivoAdLoadingState";
  static constexpr platform::CaseTable<S, int, 5> cases = {{
      {S::idle, 0},
      {S::syncRequested, 1},
      {S::synced, 2},
      {S::requested, 3},
      {S::received, 4},
  }};
};
