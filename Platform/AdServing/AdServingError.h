#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Error.h"

namespace platform::adserving {

// The domain of every error the ad-serving SDK reports.
inline constexpr std::string_view kErrorDomain = "com.google.admob";

// The ad-serving SDK's error codes. Codes without a meaning of their own are reserved.
struct ErrorCode {
  static constexpr long invalidRequest = 0;
  static constexpr long noFill = 1;
  static constexpr long networkError = 2;
  static constexpr long serverError = 3;
  static constexpr long osVersionTooLow = 4;
  static constexpr long timeout = 5;
  static constexpr long reserved6 = 6;
  static constexpr long mediationDataError = 7;
  static constexpr long mediationAdapterError = 8;
  static constexpr long mediationNoFill = 9;
  static constexpr long mediationInvalidAdSize = 10;
  static constexpr long internalError = 11;
  static constexpr long invalidArgument = 12;
  static constexpr long receivedInvalidResponse = 13;
  static constexpr long reserved14 = 14;
  static constexpr long reserved15 = 15;
  static constexpr long reserved16 = 16;
  static constexpr long reserved17 = 17;
  static constexpr long reserved18 = 18;
  static constexpr long adAlreadyUsed = 19;
  static constexpr long applicationIdentifierMissing = 20;
  static constexpr long receivedInvalidAdString = 21;
};

// The SDK's description of a code; codes it does not know get a generic one.
std::string errorDescription(long code);
// An error of the SDK's domain: the code with its description, or with a more specific one.
ErrorPtr makeError(long code, std::string description = {});

}  // namespace platform::adserving
