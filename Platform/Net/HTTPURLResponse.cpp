/*
 * Formats a response as one line of text, with the headers in stored order.
 */
#include "Platform/Net/HTTPURLResponse.h"

namespace platform {

std::string HTTPURLResponse::description() const {
  std::string text = "<HTTPURLResponse> { URL: " + url().absoluteString() +
                     " } { Status Code: " + std::to_string(statusCode_) + ", Headers {";
  // Becomes a comma after the first field, so no comma leads or trails.
  const char* separator = " ";
  for (const auto& [name, value] : headers_.fields()) {
    text.append(separator).append("\"").append(name).append("\": \"").append(value).append("\"");
    separator = ", ";
  }
  // Without fields the text ends in "Headers {} }".
  text.append(headers_.empty() ? "} }" : " } }");
  return text;
}

}  // namespace platform
