/*
 * Writes JSON answers and tests whether a request declares a JSON body. When
 * requireJsonContentType() returns false the response is already filled in, so the handler only
 * has to return.
 */
#include "tools/devserver/HttpJson.h"

#include <algorithm>
#include <cctype>

namespace devserver {

void replyJson(httplib::Response& response, int status, const nlohmann::json& body) {
  response.status = status;
  // dump() throws on a string that is not valid UTF-8, so text placed in `body` must be UTF-8.
  response.set_content(body.dump(), kJsonContentType);
}

void replyError(httplib::Response& response, int status, std::string_view message) {
  replyJson(response, status, {{"error", message}});
}

bool hasJsonContentType(const httplib::Request& request) {
  const std::string header = request.get_header_value("Content-Type");
  std::string_view value = header;
  // Without a ';' the whole value is kept. " Application/JSON ; charset=utf-8" is cut and trimmed
  // to "Application/JSON", which matches regardless of case.
  value = value.substr(0, value.find(';'));
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
  while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
  constexpr std::string_view kJson = "application/json";
  return value.size() == kJson.size() && std::equal(value.begin(), value.end(), kJson.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool requireJsonContentType(const httplib::Request& request, httplib::Response& response) {
  if (hasJsonContentType(request)) return true;
  replyError(response, 415, "Content-Type must be application/json");
  return false;
}

}  // namespace devserver
