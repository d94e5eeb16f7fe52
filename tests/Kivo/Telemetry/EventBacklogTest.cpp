#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "Kivo/Telemetry/Internal/EventBacklog.h"
#include "Kivo/Values/Internal/AdLogEvent.h"
#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Platform/Foundation/TemporaryAppRoot.h"
#include "Platform/Foundation/UserDefaults.h"
#include "tests/Support/IndependentSeal.h"

namespace kivo {
namespace {

constexpr const char* kAppKey = "app-key";

// About 1.3 MB of backlog text: several of the pieces it is written and sealed in.
std::deque<AdLogEvent> longBacklog() {
  std::deque<AdLogEvent> events;
  for (int i = 0; i < 4000; ++i) {
    platform::Json payload = {
        {"adUnitId", "unit-" + std::to_string(i)}, {"note", std::string(200, 'n')}, {"quoted", "\"광고\" \\ 🚀"}};
    events.push_back(AdLogEvent::make(AdLogEventType::adImpression, std::move(payload), "S").value());
  }
  return events;
}

std::string storedText() {
  const auto sealed = platform::UserDefaults::standard()->string(EventBacklog::kDefaultsKey);
  const auto text = sealed ? KivoCrypto::decryptBase64(*sealed, kAppKey) : std::nullopt;
  return text ? platform::stringOf(*text) : "<nothing>";
}

TEST(EventBacklogTest, ALongBacklogIsOneJsonArrayAndReadsBackRecordForRecord) {
  platform::testing::TemporaryAppRoot root;
  const std::deque<AdLogEvent> events = longBacklog();
  const EventBacklog backlog(kAppKey);
  backlog.save(events);

  std::string expected = "[";
  for (const AdLogEvent& event : events) {
    if (expected.size() > 1) expected += ',';
    ASSERT_TRUE(event.appendBacklogText(expected));
  }
  expected += ']';
  ASSERT_GT(expected.size(), 1'000'000u);
  EXPECT_EQ(storedText(), expected);
  EXPECT_EQ(backlog.load(), events);
}

TEST(EventBacklogTest, OneBadElementAtTheEndOfALongBacklogSpoilsItAll) {
  platform::testing::TemporaryAppRoot root;
  const EventBacklog backlog(kAppKey);
  backlog.save(longBacklog());
  std::string text = storedText();
  text.back() = ',';
  text += R"({"eventId":"e","eventType":"ad_click","createdAt":1,"sessionId":"S","payloadJsonString":"{}"}])";
  ASSERT_TRUE(platform::UserDefaults::standard()->set(
      EventBacklog::kDefaultsKey, kivo::testing::independentSeal(text, kAppKey, std::array<std::uint8_t, 12>{})));

  EXPECT_TRUE(backlog.load().empty());
  EXPECT_FALSE(platform::UserDefaults::standard()->object(EventBacklog::kDefaultsKey));
}

}  // namespace
}  // namespace kivo
