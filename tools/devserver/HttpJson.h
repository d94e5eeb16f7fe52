#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string_view>

namespace devserver {

// The type of every answer. With a parameter the HTTP library leaves replies uncompressed: on
// loopback, brotli at its top quality costs more than the whole round trip.
inline constexpr const char* kJsonContentType = "application/json; charset=utf-8";

// Every answer of ours is JSON; errors are {"error": "what went wrong"}.
void replyJson(httplib::Response& response, int status, const nlohmann::json& body);
void replyError(httplib::Response& response, int status, std::string_view message);

// "Content-Type: application/json", parameters such as a charset allowed.
bool hasJsonContentType(const httplib::Request& request);
// False, with the request answered 415, when it does not say it is JSON.
bool requireJsonContentType(const httplib::Request& request, httplib::Response& response);

}  // namespace devserver
