#pragma once

#include <functional>

#include "Platform/AdServing/AdValue.h"

namespace platform::adserving {

// Called when an ad earns money, on a thread the SDK chooses.
using PaidEventHandler = std::function<void(const AdValue&)>;

}  // namespace platform::adserving
