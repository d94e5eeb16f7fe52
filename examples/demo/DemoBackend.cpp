/*
 * Puts one interface over two kinds of backend: a development server run in this process, or one
 * reached by URL. startEmbedded() fills the server and its event store, connect() fills the HTTP
 * session, and the read-outs choose their way by whether the store is there. Embedded results come
 * straight from the server's database, while a running backend is asked over HTTP. The origin is
 * set in both cases and is the base of the URLs built here.
 */
#include "examples/demo/DemoBackend.h"

#include "Kivo/Core/Backend/Internal/BackendOrigin.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "examples/demo/DemoError.h"
#include "tools/devserver/EventReport.h"
#include "tools/devserver/EventStore.h"

namespace demo {
namespace {

constexpr std::size_t kReadOutEvents = 5;
constexpr double kAdminTimeoutSeconds = 5;

}  // namespace

platform::Result<std::unique_ptr<DemoBackend>> DemoBackend::startEmbedded(const std::filesystem::path& directory,
                                                                          std::string appKey,
                                                                          const platform::Bytes& appInfo) {
  if (auto made = platform::FileManager::createDirectory(directory, true); !made) return made.error();
  devserver::DevServerOptions options;
  options.appKey = std::move(appKey);
  options.appInfoFile = directory / "app-info.json";
  options.databaseFile = directory / "events.db";
  // Written before the server starts, so that the file named in its options is already there.
  if (auto written = platform::FileManager::writeAtomically(options.appInfoFile, appInfo); !written) {
    return written.error();
  }
  // Copied because `options` is moved into the server below, and the path is needed again to open
  // the store.
  const std::filesystem::path databaseFile = options.databaseFile;
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<DemoBackend> backend(new DemoBackend());
  backend->server_ = std::make_unique<devserver::DevServer>(std::move(options));
  if (auto started = backend->server_->start(); !started) {
    return demoError("the local development backend did not start: " + started.error()->localizedDescription());
  }
  // The server has made the database; in WAL mode this connection reads while the server writes,
  // and every query sees what was committed before it began.
  auto store = devserver::EventStore::open(databaseFile, devserver::EventStore::Access::readOnly);
  if (!store) return store.error();
  backend->store_ = std::move(store).value();
  // Asked for after start(), because the port is an ephemeral one and is not known before.
  backend->origin_ = backend->server_->baseUrl();
  return backend;
}

platform::Result<std::unique_ptr<DemoBackend>> DemoBackend::connect(
    std::string_view url, const std::optional<std::filesystem::path>& caFile) {
  // The SDK takes no other origin from Info.plist; better said now than as a start-up that never
  // reaches the backend.
  auto origin = kivo::BackendOrigin::checkOverride(url);
  if (!origin) return demoError("--backend: " + origin.error()->localizedDescription());
  std::unique_ptr<DemoBackend> backend(new DemoBackend());
  // Uses the value that the check returned, not the text that was passed in.
  backend->origin_ = std::move(origin).value();
  platform::URLSessionConfiguration configuration;
  if (caFile) configuration.additionalCAFile = caFile->string();
  backend->session_ = platform::URLSession::make(std::move(configuration));
  return backend;
}

DemoBackend::~DemoBackend() {
  // The session's idle connections would otherwise hold a server's stop until they time out.
  session_.reset();
}

std::string DemoBackend::endpointURL(kivo::KivoApi::Endpoint endpoint) const {
  // awaitUpload() looks up the recorded traffic with this string, so it has to be the same URL
  // that the SDK requests.
  return origin_ + kivo::KivoApi::kApiPath + std::string(kivo::KivoApi::path(endpoint));
}

platform::Result<std::string> DemoBackend::readOut() const {
  // Without a store, this is a running backend. Failing to get its counts becomes text and not an
  // error, because a backend without the admin endpoint is still a valid one for the demo.
  if (!store_) {
    auto counts = requestCounts({"init", "events"});
    if (!counts) {
      return "No read-out from the backend: " + counts.error()->localizedDescription() +
             "\n(a backend other than tools/devserver may have none; its answers to the SDK are above)\n";
    }
    // The values come in the order asked for above: index 0 is "init" and index 1 is "events".
    return "Requests so far: " + std::to_string((*counts)[0]) + " to /sdk/init, " + std::to_string((*counts)[1]) +
           " to /analytics/events.\nThe events themselves: devserver events --db <its database>\n";
  }
  auto report = devserver::EventReport::load(*store_, kReadOutEvents);
  // Here a failure is returned as an error, unlike above: the embedded database is expected to be
  // readable.
  if (!report) return report.error();
  return report->render();
}

platform::Result<EventCounts> DemoBackend::eventCounts() const {
  if (!store_) return demoError("a running backend shows no events");
  auto counts = store_->countsByType();
  if (!counts) return counts.error();
  EventCounts byType;
  // Turns the list of rows into a lookup by event type; an empty list gives an empty result.
  for (const devserver::EventTypeCount& count : *counts) byType[count.eventType] = count.count;
  return byType;
}

platform::Result<std::vector<std::int64_t>> DemoBackend::requestCounts(
    std::initializer_list<std::string_view> endpoints) const {
  // Needs the session, which only connect() makes; readOut() comes here only when there is no
  // store.
  auto url = platform::URL::fromString(origin_ + "/__admin/requests");
  if (!url) return demoError("not a URL: " + origin_);
  // Bypasses the local cache, since a stored reply would show old counts.
  platform::URLRequest request(*url, platform::URLRequestCachePolicy::reloadIgnoringLocalCacheData,
                               kAdminTimeoutSeconds);
  auto reply = session_->sendSynchronously(request);
  if (!reply) return demoError("GET " + url->absoluteString() + ": " + reply.error()->localizedDescription());
  // The cast gives null for a response that is not HTTP, so the status is read only after that
  // test, here and in the message.
  const auto http = std::dynamic_pointer_cast<const platform::HTTPURLResponse>(reply->response);
  if (!http || http->statusCode() != 200) {
    return demoError("GET " + url->absoluteString() + " answered " +
                     (http ? "HTTP " + std::to_string(http->statusCode()) : std::string("no HTTP reply")));
  }
  auto counts = platform::parseJson(reply->data);
  std::vector<std::int64_t> values;
  for (const auto endpoint : endpoints) {
    const std::string key(endpoint);
    // The tests run from left to right, each making the next one possible; a body that did not
    // parse is caught by the first. For {"init", "events"}, a reply of {"init": 3, "events": 1}
    // gives 3 and 1, while {"init": 3} fails at "events", and the whole call returns an error, not
    // a partial list.
    if (!counts || !counts->is_object() || !counts->contains(key) || !counts->at(key).is_number_integer()) {
      return demoError("GET " + url->absoluteString() + " did not answer request counts");
    }
    values.push_back(counts->at(key).get<std::int64_t>());
  }
  return values;
}

}  // namespace demo
