#include "Kivo/Telemetry/Internal/AppLifecycleEvent.h"

#include "Platform/Json/JsonObjectWriter.h"

namespace kivo {

AppLifecycleEvent AppLifecycleEvent::fromJson(platform::JsonObjectReader& reader) {
  AppLifecycleEvent event;
  event.timestamp = reader.require<double>("timestamp");
  event.state = reader.require<AppState>("state");
  return event;
}

platform::Json AppLifecycleEvent::toJson() const {
  return platform::JsonObjectWriter().set("timestamp", timestamp).set("state", state).take();
}

}  // namespace kivo
