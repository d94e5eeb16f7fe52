/*
 * Formats a response's log line from its absolute URL alone.
 */
#include "Platform/Net/URLResponse.h"

namespace platform {

std::string URLResponse::description() const { return "<URLResponse> { URL: " + url_.absoluteString() + " }"; }

}  // namespace platform
