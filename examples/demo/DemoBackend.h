#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Net/URLSession.h"
#include "examples/demo/EventCounts.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/EventStore.h"

namespace demo {

// The backend the app talks to: the local development backend started in this process, or one
// the developer runs (tools/devserver) and names with --backend.
class DemoBackend {
 public:
  // On an ephemeral loopback port, serving `appInfo` to requests carrying `appKey` and keeping
  // uploads in a database under `directory`.
  static platform::Result<std::unique_ptr<DemoBackend>> startEmbedded(const std::filesystem::path& directory,
                                                                      std::string appKey,
                                                                      const platform::Bytes& appInfo);
  // A running one at `url`, as the SDK would accept it as an origin. Any backend that serves the
  // SDK's two endpoints will do; `caFile` is trusted for its read-out as for the SDK.
  static platform::Result<std::unique_ptr<DemoBackend>> connect(std::string_view url,
                                                                const std::optional<std::filesystem::path>& caFile);

  ~DemoBackend();
  DemoBackend(const DemoBackend&) = delete;
  DemoBackend& operator=(const DemoBackend&) = delete;

  bool isEmbedded() const { return server_ != nullptr; }
  // "http://127.0.0.1:PORT": what Info.plist's KivoApiBaseURL holds.
  const std::string& origin() const { return origin_; }
  // Where the SDK sends the requests of `endpoint`.
  std::string endpointURL(kivo::KivoApi::Endpoint endpoint) const;

  // What arrived, for a person to read: the embedded backend's uploads and events, or a running
  // one's request counts when its admin endpoint answers (tools/devserver's does).
  platform::Result<std::string> readOut() const;
  // The events stored so far, by type; an error for a running backend, which shows none.
  platform::Result<EventCounts> eventCounts() const;

 private:
  DemoBackend() = default;
  // One GET of the admin endpoint's request counts: those of `endpoints`, in that order.
  platform::Result<std::vector<std::int64_t>> requestCounts(std::initializer_list<std::string_view> endpoints) const;

  std::string origin_;
  std::unique_ptr<devserver::DevServer> server_;
  // The embedded server's uploads, read only. Declared after the server so that it closes first:
  // the server's connection, the last one, then folds the write-ahead log back into the database.
  std::shared_ptr<devserver::EventStore> store_;
  std::shared_ptr<platform::URLSession> session_;
};

}  // namespace demo
