/*
 * Reads and writes the configuration through one shared field table, so both directions use the
 * same JSON key and cannot drift apart.
 */
#include "Kivo/Values/Internal/SdkConfig.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

constexpr platform::JsonFields kFields{
    platform::JsonField("enableMarkerCheckpoints", &SdkConfig::enableMarkerCheckpoints)};

}  // namespace

SdkConfig SdkConfig::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json SdkConfig::toJson() const { return kFields.write(*this); }

}  // namespace kivo
