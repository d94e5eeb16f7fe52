/*
 * Converts the last lifecycle change to and from JSON through one table of keys and members, which
 * both the reading and the writing side use.
 */
#include "Kivo/Telemetry/Internal/AppLifecycleEvent.h"

#include "Platform/Json/JsonFields.h"

namespace kivo {
namespace {

using platform::JsonField;

constexpr platform::JsonFields kFields{
    JsonField("timestamp", &AppLifecycleEvent::timestamp),
    JsonField("state", &AppLifecycleEvent::state),
};

}  // namespace

AppLifecycleEvent AppLifecycleEvent::fromJson(platform::JsonObjectReader& reader) { return kFields.read(reader); }

platform::Json AppLifecycleEvent::toJson() const { return kFields.write(*this); }

}  // namespace kivo
