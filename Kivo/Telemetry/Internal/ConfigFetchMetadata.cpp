/*
 * Converts the progress of the app-info fetch to and from JSON through one key table; the nested
 * cache result has its own conversion, with its own keys.
 */
#include "Kivo/Telemetry/Internal/ConfigFetchMetadata.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

constexpr platform::JsonFields kFields{
    JsonField("remoteFinalResult", &ConfigFetchMetadata::remoteFinalResult),
    JsonField("cacheResult", &ConfigFetchMetadata::cacheResult),
};

}  // namespace

ConfigFetchMetadata ConfigFetchMetadata::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json ConfigFetchMetadata::toJson() const { return kFields.write(*this); }

}  // namespace kivo
