/*
 * Builds the analytics payload for one crash marker. The marker's session, checkpoint and time go
 * in first, then its metadata, flattened by case and serialised to text, and last the lifecycle
 * state if one was attached. Optional parts that are absent leave their keys out.
 */
#include <type_traits>

#include "Kivo/Telemetry/Internal/CrashMarkerStore.h"
#include "Platform/Json/JsonObjectWriter.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Runtime/Clock.h"

// The payload of a marker-checkpoint event. Its "metadata" is JSON text, not an object, with key
// names of the backend's choosing (they differ from the marker files' keys).
namespace kivo::CrashMarkerStore {
namespace {

using M = CheckpointMetadata;

// Only the presence and kind of the cache operation decide the phase; the stage results are not
// consulted. A fetch with a load operation gives "cache_read_progress" even if the remote result
// is already set.
std::string_view configFetchPhase(const ConfigFetchMetadata& fetch) {
  if (!fetch.cacheResult) return "remote_progress";
  return fetch.cacheResult->operation == CacheStageResult::Operation::load ? "cache_read_progress"
                                                                           : "cache_save_progress";
}

// Picks the keys for the case held at compile time. The unit ID goes under "unitId" except for a
// presented ad, which uses "adUnitId" and has no phase.
platform::Json metadataDictionary(const CheckpointMetadata& metadata) {
  return std::visit(
      [](const auto& item) -> platform::Json {
        using Case = std::decay_t<decltype(item)>;
        platform::JsonObjectWriter writer;
        if constexpr (std::is_same_v<Case, M::ConfigFetch>) {
          writer.set("phase", configFetchPhase(item.payload));
        } else if constexpr (std::is_same_v<Case, M::AdNetworkInit>) {
          writer.set("phase", item.payload);
        } else if constexpr (std::is_same_v<Case, M::Resync>) {
          // A resync marker stores just the unit ID, so the phase is a fixed text here.
          writer.set("phase", "ad_units_resync").set("unitId", item.payload);
        } else if constexpr (std::is_same_v<Case, M::AdCallback> || std::is_same_v<Case, M::NativeAd>) {
          writer.set("phase", item.payload.phase)
              .set("unitId", item.payload.adUnitId)
              .set("network", item.payload.adNetwork);
        } else if constexpr (std::is_same_v<Case, M::AdLoadCrash>) {
          writer.set("phase", item.payload.phase)
              .set("unitId", item.payload.adUnitId)
              .set("context", item.payload.context)
              .set("adAge", item.payload.adAge);
        } else if constexpr (std::is_same_v<Case, M::AdShowCrash>) {
          writer.set("adFormat", item.payload.adFormat)
              .set("adUnitId", item.payload.adUnitId)
              .set("latency", item.payload.latency);
        } else {
          // Makes a variant case without a branch above a compile error instead of an empty
          // object. SdkInit itself has nothing to add.
          static_assert(std::is_same_v<Case, M::SdkInit>);
        }
        return writer.take();
      },
      metadata.value);
}

}  // namespace

platform::Json crashEventPayload(const CrashMarkerInfo& marker) {
  // The detection time is read from the clock on each call, so building the payload twice for one
  // marker can give different values.
  platform::Json payload = platform::JsonObjectWriter()
                               .set("sessionId", marker.sessionId)
                               .set("checkpoint", marker.checkpoint)
                               .set("crashTimestamp", marker.timestamp)
                               .set("detectionTimestamp", platform::Clock::current().now())
                               .take();
  // A marker without metadata gets no "metadata" key, whereas an SdkInit marker gets the text of
  // an empty object.
  if (marker.metadata) {
    // If the text cannot be produced, the key is left out and the rest of the event is still
    // returned.
    if (auto text = platform::writeJson(metadataDictionary(*marker.metadata))) {
      payload["metadata"] = platform::stringOf(*text);
    }
  }
  // State and time are set together, so neither key appears without the other.
  if (marker.lifecycleEvent) {
    payload["lastLifecycleState"] = std::string(platform::rawValue(marker.lifecycleEvent->state));
    payload["lastLifecycleTimestamp"] = marker.lifecycleEvent->timestamp;
  }
  return payload;
}

}  // namespace kivo::CrashMarkerStore
