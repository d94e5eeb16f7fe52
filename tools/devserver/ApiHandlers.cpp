/*
 * Answers the SDK's start-up request from a file and stores its analytics uploads. Each request
 * passes admit, which may play out an injected fault or refuse the headers; only then does the
 * endpoint do its own work. A false or empty result from a checking step means the response is
 * already set, so the caller must return without touching it.
 */
#include "tools/devserver/ApiHandlers.h"

#include <cmath>

#include "Platform/Runtime/Clock.h"
#include "tools/devserver/AppInfoFile.h"
#include "tools/devserver/ConnectionDrop.h"
#include "tools/devserver/EventUpload.h"
#include "tools/devserver/HttpJson.h"
#include "tools/devserver/RequestBody.h"

namespace devserver {

ApiHandlers::ApiHandlers(std::string_view appKey, std::filesystem::path appInfoFile, std::shared_ptr<EventStore> store,
                         FaultInjector& faults)
    : verifier_(appKey), appInfoFile_(std::move(appInfoFile)), store_(std::move(store)), faults_(faults) {}

bool ApiHandlers::admit(Endpoint endpoint, const httplib::Request& request, httplib::Response& response) {
  // Faults come before the header checks, so they hit requests with a wrong key as well. A delay
  // fault makes actOut return false, and the request then goes on to the key check like any other.
  if (const auto fault = faults_.apply(endpoint); fault && actOut(*fault, request, response)) return false;
  if (!request.has_header("Kivo-App-Key") || !verifier_.matches(request.get_header_value("Kivo-App-Key"))) {
    replyError(response, 401, "missing or wrong Kivo-App-Key header");
    return false;
  }
  if (request.get_header_value("Sdk-Version").empty()) {
    replyError(response, 400, "missing Sdk-Version header");
    return false;
  }
  return true;
}

// Returns true when the fault has taken the place of the normal answer, false when the request
// should go on.
bool ApiHandlers::actOut(const Fault& fault, const httplib::Request& request, httplib::Response& response) {
  switch (fault.kind) {
    case FaultKind::delay:
      return false;  // already waited out: answer normally
    case FaultKind::status:
      // Statuses below 400 go out without a body from here; from 400 up, replyError adds one.
      response.status = fault.status;
      if (fault.status >= 400) replyError(response, fault.status, "injected fault");
      return true;
    case FaultKind::notJson:
      response.status = 200;
      response.set_content("this is not JSON", "text/plain");
      return true;
    case FaultKind::drop:
      // Should the connection not be found, the client still gets no usable answer.
      if (!dropConnection(request.local_port, request.remote_port)) response.status = 500;
      return true;
  }
  return false;
}

void ApiHandlers::init(const httplib::Request& request, httplib::Response& response) {
  if (!admit(Endpoint::init, request, response)) return;
  // Read on each request, so edits to the file show up without a restart.
  auto content = readAppInfoFile(appInfoFile_);
  if (!content) {
    replyError(response, 500, content.error()->localizedDescription());
    return;
  }
  // An empty or broken file too: a developer may want to see how the SDK takes that.
  response.status = 200;
  response.set_content(content.value(), kJsonContentType);
}

void ApiHandlers::events(const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader) {
  // Read before anything is answered, so that the connection stays usable for the next request.
  const auto body = readRequestBody(reader, response);
  if (!body) return;
  // A fault set for this endpoint acts after the upload has been received but before it is parsed
  // or stored, so an upload answered with a fault status leaves nothing in the store.
  if (!admit(Endpoint::events, request, response)) return;
  if (!requireJsonContentType(request, response)) return;
  // The whole upload is parsed before the store is called, so a malformed one is answered 400 with
  // nothing written.
  auto upload = EventUpload::parse(*body);
  if (!upload) {
    replyError(response, 400, upload.error()->localizedDescription());
    return;
  }
  // Scaled by 1000 and rounded down to a whole number: a clock value of 12.3456 is stored as
  // 12345.
  const auto receivedAt = static_cast<std::int64_t>(std::floor(platform::Clock::current().now() * 1000));
  auto uploadId = store_->storeUpload(upload.value(), receivedAt);
  if (!uploadId) {
    replyError(response, 500, "cannot store the upload: " + uploadId.error()->localizedDescription());
    return;
  }
  replyJson(response, 200,
            {{"status", "ok"}, {"uploadId", uploadId.value()}, {"eventCount", upload.value().events.size()}});
}

}  // namespace devserver
