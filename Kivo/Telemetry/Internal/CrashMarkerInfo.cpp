#include "Kivo/Telemetry/Internal/CrashMarkerInfo.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

constexpr platform::JsonFields kFields{
    JsonField("timestamp", &CrashMarkerInfo::timestamp), JsonField("checkpoint", &CrashMarkerInfo::checkpoint),
    JsonField("metadata", &CrashMarkerInfo::metadata),   JsonField("lifecycleEvent", &CrashMarkerInfo::lifecycleEvent),
    JsonField("sessionId", &CrashMarkerInfo::sessionId),
};

}  // namespace

CrashMarkerInfo CrashMarkerInfo::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json CrashMarkerInfo::toJson() const { return kFields.write(*this); }

}  // namespace kivo
