#include "Kivo/Values/Internal/AdErrorMapping.h"

#include <string>
#include <string_view>
#include <utility>

#include "Kivo/Values/Internal/KivoErrorInternal.h"
#include "Kivo/Values/Internal/KivoSettings.h"
#include "Platform/AdServing/AdServingError.h"
#include "Platform/Net/URLError.h"

namespace kivo {
namespace {

KivoErrorPtr withPrefix(KivoError::Code code, std::string_view prefix, const std::string& description) {
  return KivoError::make(code, std::string(prefix).append(description));
}

}  // namespace

KivoErrorPtr makeKivoError(const platform::Error& error) {
  const std::string domain = error.domain();
  if (domain == platform::adserving::kErrorDomain)
    return mapAdMobError(error.errorCode(), error.localizedDescription());
  if (domain == platform::kNSURLErrorDomain) return KivoErrorInternal::fromURLError(error);
  return KivoError::make(KivoError::Code::unspecified, error.localizedDescription());
}

KivoErrorPtr mapAdMobError(long code, const std::string& description) {
  using Ad = platform::adserving::ErrorCode;
  using C = KivoError::Code;
  switch (code) {
    case Ad::invalidRequest:
      return KivoError::make(C::invalidAdUnitIdentifier, description);
    case Ad::noFill: {
      std::string message = description;
      message.append(". If no fill persists, please verify app-ads.txt configuration at ").append(kWebConsoleAddress);
      return KivoError::make(C::noFill, std::move(message));
    }
    case Ad::networkError:
      return KivoError::make(C::networkError, description);
    case Ad::serverError:
      return withPrefix(C::networkError, "Ad server error: ", description);
    case Ad::osVersionTooLow:
      return withPrefix(C::unspecified, "OS version too low: ", description);
    case Ad::timeout:
      return KivoError::make(C::networkTimeout, description);
    case Ad::mediationDataError:
    case Ad::mediationAdapterError:
      return withPrefix(C::adLoadFailed, "Mediation error: ", description);
    case Ad::mediationInvalidAdSize:
      return withPrefix(C::unspecified, "Invalid ad size: ", description);
    case Ad::internalError:
      return withPrefix(C::unspecified, "Internal error: ", description);
    case Ad::invalidArgument:
      return withPrefix(C::unspecified, "Invalid argument: ", description);
    case Ad::adAlreadyUsed:
      return KivoError::make(C::fullscreenAdAlreadyShowing, description);
    case Ad::applicationIdentifierMissing:
      return KivoError::make(C::initializationFailed, "Application identifier missing");
    case Ad::receivedInvalidAdString:
      return withPrefix(C::unspecified, "Received invalid ad string: ", description);
  }
  return KivoError::make(C::unspecified, description);
}

}  // namespace kivo
