/*
 * Lets a client queue faults, read request counts and clear both while the server runs. The
 * handlers keep no state of their own: they work on the injector and counter passed in by
 * reference, which must outlive them. Both POST handlers go through jsonBody first, and an empty
 * result there means the response is already filled in.
 */
#include "tools/devserver/AdminHandlers.h"

#include <vector>

#include "tools/devserver/HttpJson.h"
#include "tools/devserver/JsonBody.h"
#include "tools/devserver/RequestBody.h"

namespace devserver {

std::optional<std::string> AdminHandlers::jsonBody(const httplib::Request& request, httplib::Response& response,
                                                   const httplib::ContentReader& reader) {
  auto body = readRequestBody(reader, response);
  if (body && !requireJsonContentType(request, response)) return std::nullopt;
  return body;
}

void AdminHandlers::addFaults(const httplib::Request& request, httplib::Response& response,
                              const httplib::ContentReader& reader) {
  const auto text = jsonBody(request, response, reader);
  if (!text) return;
  auto body = parseJsonBody(*text);
  if (!body) return replyError(response, 400, body.error()->localizedDescription());
  const nlohmann::json& value = body.value();
  // A single object is wrapped in a one-element list, so both accepted forms share the code below.
  const std::vector<nlohmann::json> objects =
      value.is_array() ? value.get<std::vector<nlohmann::json>>() : std::vector<nlohmann::json>{value};
  // Every object is parsed before the first is added. If the second of three is bad, the reply is
  // 400 and the injector is unchanged.
  std::vector<Fault> faults;
  for (const auto& object : objects) {
    auto fault = Fault::fromJson(object);
    if (!fault) return replyError(response, 400, fault.error()->localizedDescription());
    faults.push_back(fault.value());
  }
  for (const auto& fault : faults) faults_.add(fault);

  nlohmann::json pending = nlohmann::json::array();
  for (const auto& fault : faults_.pending()) pending.push_back(fault.toJson());
  replyJson(response, 200, {{"pending", pending}});
}

void AdminHandlers::requestCounts(const httplib::Request&, httplib::Response& response) {
  nlohmann::json counts = nlohmann::json::object();
  // Endpoints without requests are listed too, with the count their counter reports.
  for (Endpoint endpoint : kAllEndpoints) counts[std::string(rawValue(endpoint))] = requests_.count(endpoint);
  replyJson(response, 200, counts);
}

void AdminHandlers::reset(const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& reader) {
  // The body's text is not used or parsed; the call is made for its content type check.
  if (!jsonBody(request, response, reader)) return;
  faults_.reset();
  requests_.reset();
  replyJson(response, 200, {{"status", "ok"}});
}

}  // namespace devserver
