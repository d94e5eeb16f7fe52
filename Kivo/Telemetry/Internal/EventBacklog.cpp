#include "Kivo/Telemetry/Internal/EventBacklog.h"

#include <utility>

#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonCoding.h"

namespace kivo {
namespace {

void logError(std::string_view message) { KivoLogger::log(message, KivoLogLevel::error); }

// The JSON array of backlog elements, written straight to text: the backlog is rewritten often,
// and building a Json value first would cost more than the encryption.
platform::Result<std::string> encodeEvents(const std::deque<AdLogEvent>& events) {
  std::string text;
  text.reserve(events.size() * 256 + 2);
  text += '[';
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i > 0) text += ',';
    if (!events[i].appendBacklogText(text)) {
      return platform::EncodingError::make(platform::appending({}, i),
                                           "Unable to encode text that is not valid UTF-8.");
    }
  }
  text += ']';
  return text;
}

platform::Result<std::vector<AdLogEvent>> decodeEvents(const platform::Bytes& bytes) {
  platform::Result<platform::Json> parsed = platform::parseJson(bytes);
  if (!parsed) return parsed.error();
  platform::Json json = std::move(parsed).value();
  if (!json.is_array()) {
    return platform::DecodingError::make(platform::DecodingError::Kind::typeMismatch, {},
                                         "Expected to decode Array<Any> but found another value instead.");
  }
  std::vector<AdLogEvent> events;
  events.reserve(json.size());
  for (platform::Json& element : json) {
    platform::Result<AdLogEvent> event = platform::decodeJson<AdLogEvent>(element);
    if (!event) return event.error();  // one bad element spoils the whole backlog
    events.push_back(std::move(event).value());
    element = nullptr;  // a long backlog never holds its whole parsed text and all its records at once
  }
  return events;
}

}  // namespace

void EventBacklog::save(const std::deque<AdLogEvent>& events) const {
  platform::Result<std::string> text = encodeEvents(events);
  if (!text) {
    logError("⚠️ 이벤트 저장 실패: " + text.error()->localizedDescription());
    return;
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text->data());
  std::optional<std::string> sealed = KivoCrypto::encryptToBase64(std::span(bytes, text->size()), encryptionSecret_);
  if (!sealed) {
    logError("⚠️ 이벤트 암호화 실패");
    return;
  }
  (void)platform::UserDefaults::standard()->set(kDefaultsKey, std::move(*sealed));
}

std::vector<AdLogEvent> EventBacklog::load() const {
  std::optional<std::string> sealed = platform::UserDefaults::standard()->string(kDefaultsKey);
  if (!sealed) return {};
  std::optional<platform::Bytes> bytes = KivoCrypto::decryptBase64(*sealed, encryptionSecret_);
  if (!bytes) {
    logError("⚠️ 이벤트 복호화 실패 - 저장된 데이터 삭제");
    remove();
    return {};
  }
  platform::Result<std::vector<AdLogEvent>> events = decodeEvents(*bytes);
  if (!events) {
    logError("⚠️ 이벤트 디코딩 실패: " + events.error()->localizedDescription());
    remove();
    return {};
  }
  return std::move(events).value();
}

void EventBacklog::remove() const { (void)platform::UserDefaults::standard()->remove(kDefaultsKey); }

}  // namespace kivo
