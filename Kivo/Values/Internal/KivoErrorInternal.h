#pragma once

#include <string>

#include "Kivo/Values/KivoError.h"
#include "Platform/Foundation/Error.h"

namespace kivo {

// The SDK's side of KivoError, out of the hosts' reach.
struct KivoErrorInternal {
  // An error of the URL-loading domain: not connected gives noNetwork, timed out networkTimeout,
  // anything else networkError; the message is the error's localized description.
  static KivoErrorPtr fromURLError(const platform::Error& error);

  static long mediatedNetworkErrorCode(const KivoError& error) { return error.mediatedNetworkErrorCode_; }
  static const std::string& mediatedNetworkErrorMessage(const KivoError& error) {
    return error.mediatedNetworkErrorMessage_;
  }
  static double requestLatency(const KivoError& error) { return error.requestLatency_; }
};

}  // namespace kivo
