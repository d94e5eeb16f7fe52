/*
 * Converts the step inside an ad callback or native view to and from JSON, with one key table
 * serving both directions so that the names cannot drift apart.
 */
#include "Kivo/Telemetry/Internal/AdMetaData.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

constexpr platform::JsonFields kFields{
    JsonField("phase", &AdMetaData::phase),
    JsonField("adUnitId", &AdMetaData::adUnitId),
    JsonField("adNetwork", &AdMetaData::adNetwork),
};

}  // namespace

AdMetaData AdMetaData::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json AdMetaData::toJson() const { return kFields.write(*this); }

}  // namespace kivo
