#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "Platform/Runtime/Clock.h"
#include "tests/tools/devserver/TemporaryDirectory.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/EventStore.h"

namespace devserver::testing {

inline constexpr const char* kAppKey = "app-key-for-tests";
inline constexpr const char* kInitPath = "/api/v1/sdk/init";
inline constexpr const char* kEventsPath = "/api/v1/analytics/events";
inline constexpr const char* kAppInfo =
    R"({"adUnits":[{"kivoAdUnitId":"banner-1","mediationAdUnitId":"ca-app-pub-1/1","name":"Banner","type":"banner"}],"feeRate":0.3})";

// A body as the SDK sends it, with `events` as the "events" array.
inline std::string uploadBody(const nlohmann::json& events = nlohmann::json::array()) {
  return nlohmann::json{{"sdkVersion", "1.1.46-beta"},
                        {"events", events},
                        {"device",
                         {{"deviceId", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
                          {"idfa", "00000000-0000-0000-0000-000000000000"},
                          {"idfv", "6F9619FF-8B86-D011-B42D-00C04FC964FF"},
                          {"os", "iOS"},
                          {"osVersion", "17.5"}}},
                        {"country", "KR"},
                        {"mediationPlatform", "admob"}}
      .dump();
}

inline nlohmann::json adEvent(const std::string& id, const std::string& type, std::int64_t createdAt = 1767225600000) {
  return {{"eventId", id},
          {"eventType", type},
          {"createdAt", createdAt},
          {"sessionId", "session-1"},
          {"payload", {{"adFormat", "banner"}, {"adUnitId", "banner-1"}}}};
}

// An in-process server on an ephemeral port, a plain HTTP client, and a fresh directory for
// the app info file, the database and the certificate.
class DevServerFixture : public ::testing::Test {
 protected:
  static constexpr double kNow = 1767225600.5;  // 2026-01-01 00:00:00.5 UTC

  DevServerFixture() {
    writeFile(appInfoFile(), kAppInfo);
    platform::Clock::setCurrent(&clock_);
  }
  ~DevServerFixture() override {
    if (server_) server_->stop();
    platform::Clock::setCurrent(nullptr);
  }

  std::filesystem::path appInfoFile() const { return directory_ / "app-info.json"; }
  std::filesystem::path databaseFile() const { return directory_ / "events.db"; }
  std::filesystem::path tlsDirectory() const { return directory_ / "tls"; }

  DevServerOptions options() const {
    DevServerOptions options;
    options.appKey = kAppKey;
    options.appInfoFile = appInfoFile();
    options.databaseFile = databaseFile();
    return options;
  }

  DevServer& start(DevServerOptions options) {
    client_.reset();
    server_ = std::make_unique<DevServer>(std::move(options));
    const auto started = server_->start();
    EXPECT_TRUE(started.ok()) << started.error()->localizedDescription();
    return *server_;
  }
  DevServer& start() { return start(options()); }
  DevServer& server() { return *server_; }

  httplib::Client& client() {
    if (!client_) client_ = std::make_unique<httplib::Client>(server_->baseUrl());
    return *client_;
  }

  static httplib::Headers sdkHeaders(const std::string& appKey = kAppKey) {
    return {{"Kivo-App-Key", appKey}, {"Sdk-Version", "1.1.46-beta"}};
  }
  httplib::Result getInit(const httplib::Headers& headers = sdkHeaders()) { return client().Get(kInitPath, headers); }
  httplib::Result postEvents(const std::string& body, const httplib::Headers& headers = sdkHeaders(),
                             const std::string& contentType = "application/json") {
    return client().Post(kEventsPath, headers, body, contentType);
  }

  std::shared_ptr<EventStore> store() const {
    auto store = EventStore::open(databaseFile(), EventStore::Access::readOnly);
    EXPECT_TRUE(store.ok());
    return store.value();
  }
  std::int64_t storedUploads() const { return store()->uploadCount().value(); }
  std::int64_t storedEvents() const { return store()->eventCount().value(); }

  static std::string errorOf(const httplib::Result& result) {
    const auto body = nlohmann::json::parse(result->body, nullptr, false);
    return body.is_object() && body.contains("error") ? body["error"].get<std::string>() : "(no JSON error)";
  }

  platform::ManualClock clock_{kNow};
  TemporaryDirectory directory_;

 private:
  std::unique_ptr<DevServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace devserver::testing
