#include "examples/demo/SavedEventBacklog.h"

#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Platform/Foundation/UserDefaults.h"

namespace demo {

std::optional<platform::PlistValue> savedEventBacklog() {
  return platform::UserDefaults::standard()->object(kivo::EventBacklog::kDefaultsKey);
}

}  // namespace demo
