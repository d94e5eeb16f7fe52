#include "tools/devserver/DevServer.h"

#include <httplib.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tools/devserver/AdminHandlers.h"
#include "tools/devserver/ApiHandlers.h"
#include "tools/devserver/AppInfoFile.h"
#include "tools/devserver/DevServerError.h"
#include "tools/devserver/EventStore.h"
#include "tools/devserver/HttpJson.h"
#include "tools/devserver/SelfSignedCertificate.h"

namespace devserver {
namespace {

using httplib::Request;
using httplib::Response;
using HandlerResponse = httplib::Server::HandlerResponse;

// GET routes answer from the request alone; POST routes read their bodies themselves, bounded.
struct Route {
  std::string method;
  std::string path;
  httplib::Server::Handler get;
  httplib::Server::HandlerWithContentReader post;
};

bool routed(const std::vector<Route>& routes, const Request& request) {
  const std::string& method = request.method == "HEAD" ? std::string("GET") : request.method;
  for (const auto& route : routes) {
    if (route.path == request.path && route.method == method) return true;
  }
  return false;
}

// 405 with the allowed methods for a known path, 404 otherwise.
void answerMiss(const std::vector<Route>& routes, const Request& request, Response& response) {
  std::string allowed;
  for (const auto& route : routes) {
    if (route.path == request.path) allowed += (allowed.empty() ? "" : ", ") + route.method;
  }
  response.status = allowed.empty() ? 404 : 405;
  if (!allowed.empty()) response.set_header("Allow", allowed);
}

std::string errorMessage(int status) {
  switch (status) {
    case 400:
      return "bad request";
    case 404:
      return "no such path";
    case 405:
      return "method not allowed";
    case 413:
      return bodyTooLargeMessage(DevServer::kMaxBodyBytes);
    case 414:
      return "URI too long";
    default:
      return "HTTP status " + std::to_string(status);
  }
}

}  // namespace

// Everything that exists only while the server runs.
struct DevServer::Running {
  std::shared_ptr<EventStore> store;
  std::optional<SelfSignedCertificate> certificate;
  std::unique_ptr<httplib::Server> server;
  std::unique_ptr<ApiHandlers> api;
  std::unique_ptr<AdminHandlers> admin;
  int port = 0;

  std::thread thread;
  std::atomic<bool> finished{false};

  void install(RequestCounter& requests);
};

void DevServer::Running::install(RequestCounter& requests) {
  using httplib::ContentReader;
  const std::vector<Route> routes{
      {"GET", std::string(endpointPath(Endpoint::init)), [this](const Request& q, Response& s) { api->init(q, s); },
       nullptr},
      {"POST", std::string(endpointPath(Endpoint::events)), nullptr,
       [this](const Request& q, Response& s, const ContentReader& r) { api->events(q, s, r); }},
      {"POST", "/__admin/faults", nullptr,
       [this](const Request& q, Response& s, const ContentReader& r) { admin->addFaults(q, s, r); }},
      {"GET", "/__admin/requests", [this](const Request& q, Response& s) { admin->requestCounts(q, s); }, nullptr},
      {"POST", "/__admin/reset", nullptr,
       [this](const Request& q, Response& s, const ContentReader& r) { admin->reset(q, s, r); }},
  };
  for (const auto& route : routes) {
    if (route.get) server->Get(route.path, route.get);
    if (route.post) server->Post(route.path, route.post);
  }

  // The library's default adds SO_REUSEPORT, with which a second server, ours or any other
  // program's, could bind the same port and take over part of the connections.
  server->set_socket_options([](socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // Replies go out as headers then body; with Nagle on, the body would wait for the client's
  // delayed acknowledgement (some 40 ms on every request).
  server->set_tcp_nodelay(true);
  server->set_payload_max_length(kMaxBodyBytes);
  // Runs before any body is read.
  server->set_pre_routing_handler([&requests, routes](const Request& request, Response& response) {
    if (const auto endpoint = endpointForPath(request.path)) requests.record(*endpoint);
    const bool chunked = request.has_header("Transfer-Encoding");
    const bool carriesBody = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
    if (carriesBody && !chunked && !request.has_header("Content-Length")) {
      // Without either, the library would wait for the client to close before reading on.
      replyError(response, 411, "send the body with a Content-Length");
      return HandlerResponse::Handled;
    }
    if (request.is_multipart_form_data()) {
      replyError(response, 415, "multipart bodies are not accepted");
      return HandlerResponse::Handled;
    }
    // Only our routes read bodies in bounded amounts; the library would read a chunked or
    // compressed body for any other path whole, whatever its size.
    const auto encoding = request.get_header_value("Content-Encoding");
    if ((chunked || (!encoding.empty() && encoding != "identity")) && !routed(routes, request)) {
      answerMiss(routes, request, response);
      replyError(response, response.status, errorMessage(response.status));
      return HandlerResponse::Handled;
    }
    return HandlerResponse::Unhandled;
  });
  // Gives the library's own error answers (no route, body too large, unparsable request) a JSON
  // body; the handlers' answers already have theirs.
  server->set_error_handler(httplib::Server::HandlerWithResponse([routes](const Request& request, Response& response) {
    if (!response.body.empty()) return HandlerResponse::Unhandled;
    if (response.status == 404) answerMiss(routes, request, response);
    replyError(response, response.status, errorMessage(response.status));
    return HandlerResponse::Handled;
  }));
  server->set_exception_handler(
      [](const Request&, Response& response, std::exception_ptr) { replyError(response, 500, "internal error"); });
}

DevServer::DevServer(DevServerOptions options)
    : options_(std::move(options)),
      faults_(options_.wait ? options_.wait : FaultInjector::Wait([this](std::chrono::milliseconds delay) {
        delays_.waitFor(delay);
      })) {
  for (const auto& fault : options_.faults) faults_.add(fault);
}

DevServer::~DevServer() { stop(); }

platform::Result<void> DevServer::start() {
  if (running_) return devServerError("the server is already running");
  if (options_.appKey.empty()) return devServerError("an app key is required");
  if (auto appInfo = readAppInfoFile(options_.appInfoFile); !appInfo) return appInfo.error();

  auto running = std::make_unique<Running>();
  auto store = EventStore::open(options_.databaseFile, EventStore::Access::readWrite);
  if (!store) return store.error();
  running->store = store.value();

  if (options_.tlsDirectory) {
    auto certificate = SelfSignedCertificate::loadOrCreate(*options_.tlsDirectory);
    if (!certificate) return certificate.error();
    running->certificate = certificate.value();
    running->server = std::make_unique<httplib::SSLServer>(certificate.value().certificateFile().c_str(),
                                                           certificate.value().privateKeyFile().c_str());
    if (!running->server->is_valid()) {
      return devServerError("cannot serve HTTPS with " + certificate.value().certificateFile().string());
    }
  } else {
    running->server = std::make_unique<httplib::Server>();
  }
  running->api = std::make_unique<ApiHandlers>(options_.appKey, options_.appInfoFile, running->store, faults_);
  running->admin = std::make_unique<AdminHandlers>(faults_, requests_);
  running->install(requests_);

  if (options_.port == 0) {
    running->port = running->server->bind_to_any_port(kHost);
  } else if (running->server->bind_to_port(kHost, options_.port)) {
    running->port = options_.port;
  }
  if (running->port <= 0)
    return devServerError("cannot listen on " + std::string(kHost) + ":" + std::to_string(options_.port));

  delays_.resume();
  running->thread = std::thread([&state = *running] {
    state.server->listen_after_bind();
    state.finished = true;
  });
  // The socket already queues connections; but the library's stop() only works once its accept
  // loop runs, which it enters a few instructions after the thread has started. Should the loop
  // end at once, `finished` ends this wait.
  while (!running->server->is_running() && !running->finished) std::this_thread::yield();
  if (!running->server->is_running()) {
    running->thread.join();
    return devServerError("the server stopped right after it started");
  }
  running_ = std::move(running);
  return {};
}

void DevServer::stop() {
  if (!running_) return;
  delays_.interrupt();
  running_->server->stop();
  running_->thread.join();
  running_.reset();
}

bool DevServer::isRunning() const { return running_ != nullptr; }

int DevServer::port() const { return running_ ? running_->port : 0; }

std::string DevServer::baseUrl() const {
  return std::string(options_.tlsDirectory ? "https://" : "http://") + kHost + ":" + std::to_string(port());
}

std::string DevServer::apiBaseUrl() const { return baseUrl() + "/api/v1"; }

std::optional<std::filesystem::path> DevServer::certificateFile() const {
  if (!running_ || !running_->certificate) return std::nullopt;
  return running_->certificate->certificateFile();
}

bool DevServer::certificateCreated() const {
  return running_ && running_->certificate && running_->certificate->created();
}

FaultInjector& DevServer::faults() { return faults_; }

const RequestCounter& DevServer::requests() const { return requests_; }

void DevServer::reset() {
  faults_.reset();
  requests_.reset();
}

}  // namespace devserver
