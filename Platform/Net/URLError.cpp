/*
 * Builds the NSError for a URL-loading failure: the code picks a fixed text, and the code itself
 * goes into the error unchanged, in kNSURLErrorDomain.
 */
#include "Platform/Net/URLError.h"

#include <string>

namespace platform {
namespace {
std::string descriptionOf(long code, std::string_view host) {
  switch (code) {
    case kNSURLErrorCancelled:
      return "cancelled";
    case kNSURLErrorBadURL:
      return "bad URL";
    case kNSURLErrorTimedOut:
      return "The request timed out.";
    case kNSURLErrorUnsupportedURL:
      return "unsupported URL";
    case kNSURLErrorCannotFindHost:
      return "A server with the specified hostname could not be found.";
    case kNSURLErrorCannotConnectToHost:
      return "Could not connect to the server.";
    case kNSURLErrorNetworkConnectionLost:
      return "The network connection was lost.";
    case kNSURLErrorHTTPTooManyRedirects:
      return "too many HTTP redirects";
    case kNSURLErrorNotConnectedToInternet:
      return "The Internet connection appears to be offline.";
    case kNSURLErrorBadServerResponse:
      return "bad server response";
    case kNSURLErrorDataLengthExceedsMaximum:
      return "resource exceeds maximum size";
    case kNSURLErrorSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case kNSURLErrorServerCertificateUntrusted:
      // The one text that names the server, in curly quotes: host "example.com" reads
      // “example.com”, and an empty host leaves the quotes with nothing between them. The view is
      // copied into a string to be joined to the literals.
      return "The certificate for this server is invalid. You might be connecting to a server that is pretending "
             "to be \u201c" +
             std::string(host) + "\u201d which could put your confidential information at risk.";
    // kNSURLErrorUnknown has no case of its own and lands here, as does a code not listed above;
    // the number still tells them apart.
    default:
      return "unknown error";
  }
}
}  // namespace

ErrorPtr makeURLError(long code, std::string_view host) {
  return NSError::make(std::string(kNSURLErrorDomain), code, descriptionOf(code, host));
}

}  // namespace platform
