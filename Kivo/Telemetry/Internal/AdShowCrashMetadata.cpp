/*
 * Converts the details of an ad being presented to and from JSON; reading and writing share one
 * key table, so a new member needs a line there to be stored at all.
 */
#include "Kivo/Telemetry/Internal/AdShowCrashMetadata.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

constexpr platform::JsonFields kFields{
    JsonField("adFormat", &AdShowCrashMetadata::adFormat),
    JsonField("adUnitId", &AdShowCrashMetadata::adUnitId),
    JsonField("latency", &AdShowCrashMetadata::latency),
    JsonField("adNetwork", &AdShowCrashMetadata::adNetwork),
};

}  // namespace

AdShowCrashMetadata AdShowCrashMetadata::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json AdShowCrashMetadata::toJson() const { return kFields.write(*this); }

}  // namespace kivo
