/*
 * Converts the details of an unfinished ad load to and from JSON. Both directions go through one
 * constant table that pairs each key with its member.
 */
#include "Kivo/Telemetry/Internal/AdLoadCrashMetadata.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

// Renaming a key here changes reading and writing together, so JSON written under the old name no
// longer matches.
constexpr platform::JsonFields kFields{
    JsonField("adUnitId", &AdLoadCrashMetadata::adUnitId),   JsonField("phase", &AdLoadCrashMetadata::phase),
    JsonField("context", &AdLoadCrashMetadata::context),     JsonField("adAge", &AdLoadCrashMetadata::adAge),
    JsonField("adNetwork", &AdLoadCrashMetadata::adNetwork),
};

}  // namespace

AdLoadCrashMetadata AdLoadCrashMetadata::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json AdLoadCrashMetadata::toJson() const { return kFields.write(*this); }

}  // namespace kivo
