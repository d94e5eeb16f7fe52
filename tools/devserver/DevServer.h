#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Result.h"
#include "tools/devserver/DevServerOptions.h"
#include "tools/devserver/FaultInjector.h"
#include "tools/devserver/InterruptibleWait.h"
#include "tools/devserver/RequestBody.h"
#include "tools/devserver/RequestCounter.h"

namespace devserver {

// The local development backend: the SDK's two endpoints and an admin endpoint, on 127.0.0.1
// only, served by the HTTP library's thread pool. Tests and the demo run it in-process; the
// devserver executable runs it beside a host app.
class DevServer {
 public:
  static constexpr const char* kHost = "127.0.0.1";
  static constexpr std::size_t kMaxBodyBytes = kMaxRequestBodyBytes;

  explicit DevServer(DevServerOptions options);
  ~DevServer();  // stops
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Returns once the server accepts connections, or with why it cannot.
  platform::Result<void> start();
  // Ends waits of delay faults, lets requests in progress finish, and joins the serving thread.
  void stop();
  bool isRunning() const;

  int port() const;                // once started
  std::string baseUrl() const;     // "http://127.0.0.1:PORT" or "https://...": the origin a host gives the SDK
  std::string apiBaseUrl() const;  // baseUrl() + "/api/v1": where the SDK then sends its requests
  // The file an HTTPS host trusts as its CA file; none over plain HTTP.
  std::optional<std::filesystem::path> certificateFile() const;
  bool certificateCreated() const;  // made by this start rather than reused

  FaultInjector& faults();
  const RequestCounter& requests() const;
  // What POST /__admin/reset does: no pending faults, counts back to zero.
  void reset();

 private:
  struct Running;

  const DevServerOptions options_;
  InterruptibleWait delays_;
  FaultInjector faults_;
  RequestCounter requests_;
  std::unique_ptr<Running> running_;
};

}  // namespace devserver
