/*
 * Turns the result of a failed curl transfer into a URL-loading error in two steps: a switch picks
 * the code, then makeURLError takes it together with the host. The socket errno matters for a
 * failed connect alone; every other result maps by its curl code. No state is kept between calls.
 */
#include "Platform/Net/CurlErrorMapping.h"

#include <curl/curl.h>

#include <cerrno>

#include "Platform/Net/URLError.h"

namespace platform::detail {
namespace {
// curl result                                     -> URL-loading code
// OPERATION_TIMEDOUT                              -> TimedOut (-1001)
// COULDNT_RESOLVE_HOST, COULDNT_RESOLVE_PROXY     -> CannotFindHost (-1003)
// COULDNT_CONNECT with ENETUNREACH / ENETDOWN     -> NotConnectedToInternet (-1009)
// COULDNT_CONNECT otherwise                       -> CannotConnectToHost (-1004)
// SEND_ERROR, RECV_ERROR, GOT_NOTHING,
//   PARTIAL_FILE, HTTP2_STREAM                    -> NetworkConnectionLost (-1005)
// WEIRD_SERVER_REPLY, HTTP2, BAD_CONTENT_ENCODING -> BadServerResponse (-1011)
// TOO_MANY_REDIRECTS                              -> HTTPTooManyRedirects (-1007)
// FILESIZE_EXCEEDED                               -> DataLengthExceedsMaximum (-1103)
// UNSUPPORTED_PROTOCOL                            -> UnsupportedURL (-1002)
// URL_MALFORMAT                                   -> BadURL (-1000)
// PEER_FAILED_VERIFICATION (untrusted chain,
//   wrong name, expired)                          -> ServerCertificateUntrusted (-1202)
// SSL_CONNECT_ERROR and every other TLS failure   -> SecureConnectionFailed (-1200)
// ABORTED_BY_CALLBACK                             -> Cancelled (-999)
// anything else                                   -> Unknown (-1)
long codeFor(CURLcode code, long osErrno) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return kNSURLErrorTimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return kNSURLErrorCannotFindHost;
    case CURLE_COULDNT_CONNECT:
      // curl gives one result both for a machine without a route and for a server that refuses, so
      // errno splits them: ENETUNREACH gives -1009, ECONNREFUSED gives -1004. An errno of 0 also
      // ends as -1004.
      return osErrno == ENETUNREACH || osErrno == ENETDOWN ? kNSURLErrorNotConnectedToInternet
                                                           : kNSURLErrorCannotConnectToHost;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    // An error in a single HTTP/2 stream counts as a lost exchange, while CURLE_HTTP2 below, a
    // fault in the framing layer, counts as a bad reply.
    case CURLE_HTTP2_STREAM:
      return kNSURLErrorNetworkConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING:
      return kNSURLErrorBadServerResponse;
    case CURLE_TOO_MANY_REDIRECTS:
      return kNSURLErrorHTTPTooManyRedirects;
    // Covers a declared length over the limit. A body that outgrows it while arriving ends in a
    // write error instead, which performTransfer reports from its tooLong flag without coming
    // here.
    case CURLE_FILESIZE_EXCEEDED:
      return kNSURLErrorDataLengthExceedsMaximum;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return kNSURLErrorUnsupportedURL;
    case CURLE_URL_MALFORMAT:
      return kNSURLErrorBadURL;
    case CURLE_PEER_FAILED_VERIFICATION:
      return kNSURLErrorServerCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    // addTrustedCertificates returns this when the configured CA file cannot be loaded, so that
    // local fault surfaces as -1200 and not as an untrusted server.
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return kNSURLErrorSecureConnectionFailed;
    case CURLE_ABORTED_BY_CALLBACK:
      return kNSURLErrorCancelled;
    // Write errors and lack of memory land here, and so would CURLE_OK: callers must test for
    // success first.
    default:
      return kNSURLErrorUnknown;
  }
}
}  // namespace

ErrorPtr urlErrorFromCurl(int curlCode, long osErrno, std::string_view host) {
  return makeURLError(codeFor(static_cast<CURLcode>(curlCode), osErrno), host);
}

}  // namespace platform::detail
