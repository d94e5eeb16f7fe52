/*
 * Collects a body chunk by chunk up to a limit, and answers the request itself when that fails.
 */
#include "tools/devserver/RequestBody.h"

#include "tools/devserver/HttpJson.h"

namespace devserver {

std::string bodyTooLargeMessage(std::size_t maxBytes) {
  return "body larger than " + std::to_string(maxBytes) + " bytes";
}

std::optional<std::string> readRequestBody(const httplib::ContentReader& reader, httplib::Response& response,
                                           std::size_t maxBytes) {
  std::string body;
  bool tooLarge = false;
  const bool read = reader([&](const char* data, std::size_t size) {
    // `body` never grows past `maxBytes`, so the subtraction cannot wrap, as adding the sizes
    // could. With a limit of 10 and 8 bytes held, a chunk of 3 is refused.
    if (size > maxBytes - body.size()) {
      tooLarge = true;
      return false;
    }
    body.append(data, size);
    return true;
  });
  if (read) return body;
  // The library sets 413 for a declared length over its limit and 415 for an unknown encoding.
  const int status = tooLarge ? 413 : response.status >= 400 ? response.status : 400;
  replyError(response, status,
             status == 413   ? bodyTooLargeMessage(maxBytes)
             : status == 415 ? std::string("unsupported Content-Encoding")
                             : std::string("cannot read the body"));
  return std::nullopt;
}

}  // namespace devserver
