#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Kivo/Core/Backend/Internal/KivoApi.h"
#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Json/JsonCoding.h"
#include "tests/Kivo/Core/Backend/BackendFixture.h"
#include "tests/Support/MarkerPayload.h"

namespace kivo::testing {

inline KivoAppInfo appInfoFrom(const std::string& json) {
  auto decoded = platform::decodeJson<KivoAppInfo>(platform::bytesOf(json));
  EXPECT_TRUE(decoded.ok()) << json;
  return decoded.value();
}

// A backend client on the local backend, with crash markers on, recording what it sends.
class KivoApiFixture : public BackendFixture {
 protected:
  KivoApiFixture() { CrashMarkerStore::setMarkerCheckpointsEnabled(true); }
  ~KivoApiFixture() override { CrashMarkerStore::setMarkerCheckpointsEnabled(false); }

  static KivoConfiguration configuration() {
    KivoConfiguration configuration;
    configuration.appKey = kAppKey;
    return configuration;
  }

  std::size_t requestsSent() const { return client_->requests().size(); }

  static std::filesystem::path configFetchFlag() {
    return CrashMarkerStore::markerFileURL("kivo_crash_config_fetch.flag").value();
  }
  // The stage the configFetch flag file holds, if there is one.
  static std::optional<ConfigFetchMetadata> configFetchStage() {
    return markerPayload<CheckpointMetadata::ConfigFetch>(configFetchFlag());
  }

  // The cache entry unscrambled and parsed; nothing when there is none.
  static std::optional<platform::Json> cachedJson() {
    const auto stored = platform::UserDefaults::standard()->data(KivoApi::kCacheKey);
    if (!stored) return std::nullopt;
    auto parsed = platform::parseJson(KivoApi::xorBytes(*stored, KivoApi::xorKeyByte(KivoApi::kCacheKey)));
    EXPECT_TRUE(parsed.ok());
    return parsed.value();
  }

  std::shared_ptr<RecordingClient> client_ = std::make_shared<RecordingClient>(session());
  std::shared_ptr<KivoApi> api_ = KivoApi::make(apiBase(), configuration(), nullptr, client_);
};

}  // namespace kivo::testing
