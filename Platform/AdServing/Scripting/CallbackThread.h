#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "Platform/Foundation/RawValue.h"

namespace platform::adserving {

// Where the SDK calls a handler whose thread it does not promise (paid events, rewards).
enum class CallbackThread { main, background };

}  // namespace platform::adserving

template <>
struct platform::RawValueTable<platform::adserving::CallbackThread> {
  using T = platform::adserving::CallbackThread;
  static constexpr std::string_view typeName = "CallbackThread";
  static constexpr std::array<std::pair<T, std::string_view>, 2> cases = {{
      {T::main, "main"},
      {T::background, "background"},
  }};
};
