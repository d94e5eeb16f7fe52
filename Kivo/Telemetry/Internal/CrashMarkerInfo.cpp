#include "Kivo/Telemetry/Internal/CrashMarkerInfo.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

CrashMarkerInfo CrashMarkerInfo::fromJson(platform::JsonObjectReader& reader) {
  CrashMarkerInfo marker;
  marker.timestamp = reader.require<double>("timestamp");
  marker.checkpoint = reader.require<CrashMarkerCheckpoint>("checkpoint");
  marker.metadata = reader.optional<CheckpointMetadata>("metadata");
  marker.lifecycleEvent = reader.optional<AppLifecycleEvent>("lifecycleEvent");
  marker.sessionId = reader.require<std::string>("sessionId");
  return marker;
}

platform::Json CrashMarkerInfo::toJson() const {
  return platform::JsonObjectWriter()
      .set("timestamp", timestamp)
      .set("checkpoint", checkpoint)
      .set("metadata", metadata)
      .set("lifecycleEvent", lifecycleEvent)
      .set("sessionId", sessionId)
      .take();
}

}  // namespace kivo
