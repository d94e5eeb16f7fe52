#pragma once

#include <httplib.h>

#include <optional>
#include <string>

#include "tools/devserver/FaultInjector.h"
#include "tools/devserver/RequestCounter.h"

namespace devserver {

// The loopback admin endpoint that tests and demos drive the server through.
class AdminHandlers {
 public:
  AdminHandlers(FaultInjector& faults, RequestCounter& requests) : faults_(faults), requests_(requests) {}

  // POST: one fault object, or an array of them (all or none are added). Answers the pending faults.
  void addFaults(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& body);
  // GET: {"init": N, "events": N}.
  void requestCounts(const httplib::Request& request, httplib::Response& response);
  // POST: drops every pending fault and zeroes the counts; the stored uploads stay.
  void reset(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& body);

 private:
  // Admin POSTs must say JSON: a web page cannot send that cross-site without a preflight this
  // server never grants, so no page in the developer's browser can drive the admin endpoint.
  // Reads the body first, so that the connection stays usable whatever the answer.
  static std::optional<std::string> jsonBody(const httplib::Request& request, httplib::Response& response,
                                             const httplib::ContentReader& reader);

  FaultInjector& faults_;
  RequestCounter& requests_;
};

}  // namespace devserver
