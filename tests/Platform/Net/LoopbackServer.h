#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "Platform/Net/URL.h"

namespace platform::testing {

// A real HTTP(S) server on an ephemeral port of 127.0.0.1, serving from its own thread.
class LoopbackServer {
 public:
  explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
      : server_(std::move(server)) {
    // Every kept-alive client connection holds a server thread: enough threads that the session's
    // idle connections never stall a new one, and a short keep-alive so stop() is quick.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server_->set_keep_alive_timeout(1);
  }
  ~LoopbackServer() { stop(); }

  httplib::Server& routes() { return *server_; }

  // Call after adding routes; returns once the server accepts requests.
  void start(std::string scheme = "http") {
    scheme_ = std::move(scheme);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
  }

  void stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::string urlText(std::string_view path, std::string_view host = "127.0.0.1") const {
    return scheme_ + "://" + std::string(host) + ":" + std::to_string(port_) + std::string(path);
  }
  URL url(std::string_view path, std::string_view host = "127.0.0.1") const {
    return *URL::fromString(urlText(path, host));
  }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::string scheme_ = "http";
  int port_ = 0;
};

}  // namespace platform::testing
