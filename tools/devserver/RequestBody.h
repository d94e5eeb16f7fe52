#pragma once

#include <httplib.h>

#include <cstddef>
#include <optional>
#include <string>

namespace devserver {

inline constexpr std::size_t kMaxRequestBodyBytes = 1024 * 1024;

// The message of a 413 answer.
std::string bodyTooLargeMessage(std::size_t maxBytes = kMaxRequestBodyBytes);

// Reads a request body, decompressed, up to `maxBytes`. The library's own limit checks only a
// declared Content-Length, not a chunked body nor what a compressed one grows to, so handlers
// read bodies through this. On failure the response says why (413 for too large) and there is
// no body.
std::optional<std::string> readRequestBody(const httplib::ContentReader& reader, httplib::Response& response,
                                           std::size_t maxBytes = kMaxRequestBodyBytes);

}  // namespace devserver
