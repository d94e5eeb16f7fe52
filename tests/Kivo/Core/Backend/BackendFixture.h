#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Kivo/Core/Backend/Internal/NetworkClient.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Runtime/TaskEnvironment.h"
#include "tests/Support/LocalBackend.h"
#include "tests/Support/LogCapture.h"
#include "tools/devserver/DevServer.h"

namespace kivo::testing {

inline constexpr const char* kAppKey = "backend-test-app-key";

// A reply whose keys come in another order than the SDK writes them, with an SDK configuration.
inline constexpr const char* kAppInfoReply =
    R"({"sdkConfig":{"enableMarkerCheckpoints":true},)"
    R"("adUnits":[{"type":"banner","refreshInterval":45,"name":"Home banner","mediationAdUnitId":"ca-app-pub-1/1",)"
    R"("kivoAdUnitId":"banner-1"},{"name":"Reward","kivoAdUnitId":"rewarded-1","type":"rewarded",)"
    R"("mediationAdUnitId":"ca-app-pub-1/2"}],"feeRate":0.3})";

// What a callback was called with, and how often.
template <class T>
struct Outcome {
  int calls = 0;
  std::optional<platform::Result<T>> result;

  std::function<void(platform::Result<T>)> callback() {
    return [this](platform::Result<T> got) {
      ++calls;
      result = std::move(got);
    };
  }
  bool done() const { return calls > 0; }
  const platform::ErrorPtr& error() const { return result->error(); }
};

// Sends through the real HTTP client and keeps a copy of every request.
class RecordingClient final : public NetworkProtocol {
 public:
  explicit RecordingClient(std::shared_ptr<platform::URLSession> session) : inner_(std::move(session)) {}

  void send(platform::URLRequest request, Completion completion) override {
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    inner_.send(std::move(request), std::move(completion));
  }
  std::vector<platform::URLRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  NetworkClient inner_;
  mutable std::mutex mutex_;
  std::vector<platform::URLRequest> requests_;
};

// Mock time on the test thread, a fresh app-data root, error logging on, and the local
// development backend in-process on an ephemeral port.
class BackendFixture : public ::testing::Test {
 protected:
  BackendFixture() {
    KivoLogger::setCurrentLevel(KivoLogLevel::error);
    server_ = makeLocalBackend(root_.path(), kAppKey, kAppInfoReply);
    const auto started = server_->start();
    EXPECT_TRUE(started.ok()) << started.error()->localizedDescription();
    apiBase_ = server_->apiBaseUrl();
  }

  ~BackendFixture() override {
    log_.reset();
    // Idle keep-alive connections would hold the server's stop up until they time out.
    session_.reset();
    server_->stop();
    KivoLogger::setCurrentLevel(KivoLogLevel::off);
  }

  devserver::DevServer& server() { return *server_; }
  // A session of this test's own: its connections end with the test.
  const std::shared_ptr<platform::URLSession>& session() const { return session_; }
  // The server's API base; it stays the same once the server is down.
  const std::string& apiBase() const { return apiBase_; }
  // Nothing listens on the port any more: connections are refused.
  void takeBackendDown() { server_->stop(); }

  void failNext(devserver::Endpoint endpoint, int status, int count = 1) {
    server_->faults().add(devserver::Fault{endpoint, devserver::FaultKind::status, status, {}, count});
  }
  void answerNotJsonNext(devserver::Endpoint endpoint, int count = 1) {
    server_->faults().add(devserver::Fault{endpoint, devserver::FaultKind::notJson, 0, {}, count});
  }
  std::int64_t requestsTo(devserver::Endpoint endpoint) const { return server_->requests().count(endpoint); }

  void captureLog() { log_.emplace(); }
  // The messages of the error lines written since captureLog().
  std::vector<std::string> errorLines() { return log_.value().messages(KivoLogLevel::error); }

  // Reset it to run on real threads and real time.
  std::optional<platform::TaskEnvironment> env_{std::in_place};
  platform::testing::TemporaryAppRoot root_;

 private:
  std::unique_ptr<devserver::DevServer> server_;
  std::shared_ptr<platform::URLSession> session_ = platform::URLSession::make();
  std::string apiBase_;
  std::optional<LogCapture> log_;
};

}  // namespace kivo::testing
