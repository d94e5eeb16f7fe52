#pragma once

#include <string_view>

#include "Platform/Foundation/Error.h"

namespace platform {

// URL-loading failures: NSError values in this domain with the platform's codes.
inline constexpr std::string_view kNSURLErrorDomain = "NSURLErrorDomain";

inline constexpr long kNSURLErrorUnknown = -1;
inline constexpr long kNSURLErrorCancelled = -999;
inline constexpr long kNSURLErrorBadURL = -1000;
inline constexpr long kNSURLErrorTimedOut = -1001;
inline constexpr long kNSURLErrorUnsupportedURL = -1002;
inline constexpr long kNSURLErrorCannotFindHost = -1003;
inline constexpr long kNSURLErrorCannotConnectToHost = -1004;
inline constexpr long kNSURLErrorNetworkConnectionLost = -1005;
inline constexpr long kNSURLErrorHTTPTooManyRedirects = -1007;
inline constexpr long kNSURLErrorNotConnectedToInternet = -1009;
inline constexpr long kNSURLErrorBadServerResponse = -1011;
inline constexpr long kNSURLErrorDataLengthExceedsMaximum = -1103;
inline constexpr long kNSURLErrorSecureConnectionFailed = -1200;
inline constexpr long kNSURLErrorServerCertificateUntrusted = -1202;

// The error for a code, with the platform's localized description; `host` names the server in
// the texts that mention it.
ErrorPtr makeURLError(long code, std::string_view host = {});

}  // namespace platform
