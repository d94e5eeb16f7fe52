// The event backlog's plaintext, sealed here with the app key so that every mutation reaches the
// reader: stored, loaded through the backlog, and what loads must save and load back unchanged.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

#include "FuzzAppKey.h"
#include "FuzzCheck.h"
#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Json/JsonSerialization.h"

// Without an app-data root the standard defaults live in memory only.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kivo::EventBacklog backlog(kivo::fuzz::kAppKey);
  auto sealed = kivo::KivoCrypto::encryptToBase64(std::span(data, size), kivo::fuzz::kAppKey);
  FUZZ_CHECK(sealed);
  FUZZ_CHECK(platform::UserDefaults::standard()->set(kivo::EventBacklog::kDefaultsKey, *sealed));

  const auto events = backlog.load();
  for (const kivo::AdLogEvent& event : events) {
    std::string text;
    FUZZ_CHECK(event.appendBacklogText(text));
    auto parsed = platform::parseJson(text);
    FUZZ_CHECK(parsed && *parsed == event.toJson());
  }
  if (events.empty()) return 0;
  backlog.save(std::deque<kivo::AdLogEvent>(events.begin(), events.end()));
  FUZZ_CHECK(backlog.load() == events);
  return 0;
}
