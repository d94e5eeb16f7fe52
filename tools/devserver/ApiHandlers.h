#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>

#include "tools/devserver/AppKeyVerifier.h"
#include "tools/devserver/Endpoint.h"
#include "tools/devserver/EventStore.h"
#include "tools/devserver/Fault.h"
#include "tools/devserver/FaultInjector.h"

namespace devserver {

// The two endpoints the SDK calls: GET "/sdk/init" and POST "/analytics/events".
class ApiHandlers {
 public:
  ApiHandlers(std::string_view appKey, std::filesystem::path appInfoFile, std::shared_ptr<EventStore> store,
              FaultInjector& faults);

  // The app info file as it is now, byte for byte.
  void init(const httplib::Request& request, httplib::Response& response);
  // Checks the upload and stores it with all its events; stores nothing when anything is wrong.
  void events(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& body);

 private:
  // Faults first, then the app key, then the SDK version. False when the request has been
  // answered (or dropped) here.
  bool admit(Endpoint endpoint, const httplib::Request& request, httplib::Response& response);
  static bool actOut(const Fault& fault, const httplib::Request& request, httplib::Response& response);

  const AppKeyVerifier verifier_;
  const std::filesystem::path appInfoFile_;
  const std::shared_ptr<EventStore> store_;
  FaultInjector& faults_;
};

}  // namespace devserver
