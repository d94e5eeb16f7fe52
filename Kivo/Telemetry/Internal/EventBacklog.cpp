#include "Kivo/Telemetry/Internal/EventBacklog.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "Kivo/Values/Internal/KivoCrypto.h"
#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonCoding.h"

namespace kivo {
namespace {

// The text is written and sealed a piece of about this size at a time, in one buffer: a long
// backlog's text is never whole beside its sealed form.
constexpr std::size_t kPieceSize = 64 * 1024;

void logError(std::string_view message) { KivoLogger::log(message, KivoLogLevel::error); }

// The length of the JSON array of backlog elements, written straight to text: the backlog is
// rewritten often, and building a Json value first would cost more than the encryption. Checks
// that every record can be written.
platform::Result<std::size_t> textLength(const std::deque<AdLogEvent>& events) {
  std::size_t length = 2 + (events.empty() ? 0 : events.size() - 1);  // brackets and commas
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::optional<std::size_t> element = events[i].backlogTextLength();
    if (!element) {
      return platform::EncodingError::make(platform::appending({}, i),
                                           "Unable to encode text that is not valid UTF-8.");
    }
    length += *element;
  }
  return length;
}

// Writes the array's text a piece at a time, oldest record first; an empty piece once it is done.
class TextPieces {
 public:
  explicit TextPieces(const std::deque<AdLogEvent>& events) : events_(events) { piece_.reserve(kPieceSize + 4096); }

  std::span<const std::uint8_t> next() {
    piece_.clear();
    if (done_) return {};
    if (next_ == 0) piece_ += '[';
    while (next_ < events_.size() && piece_.size() < kPieceSize) {
      if (next_ > 0) piece_ += ',';
      (void)events_[next_++].appendBacklogText(piece_);  // checked by textLength
    }
    if (next_ == events_.size()) {
      piece_ += ']';
      done_ = true;
    }
    return {reinterpret_cast<const std::uint8_t*>(piece_.data()), piece_.size()};
  }

 private:
  const std::deque<AdLogEvent>& events_;
  std::size_t next_ = 0;
  bool done_ = false;
  std::string piece_;
};

// The records of the backlog's array, each decoded as the parser hands it over: the whole
// document is never built.
platform::Result<std::deque<AdLogEvent>> decodeEvents(const platform::Bytes& bytes) {
  std::deque<AdLogEvent> events;
  platform::ErrorPtr elementError;  // one bad element spoils the whole backlog
  platform::JsonElementStream stream;
  stream.element = [&](platform::Json&& element) {
    if (elementError) return;
    platform::Result<AdLogEvent> event = platform::decodeJson<AdLogEvent>(element);
    if (!event) {
      elementError = event.error();
      return;
    }
    events.push_back(std::move(event).value());
  };
  platform::Result<platform::Json> document = platform::parseJson(bytes, stream);
  if (!document) return document.error();
  if (!document->is_array()) {
    return platform::DecodingError::make(platform::DecodingError::Kind::typeMismatch, {},
                                         "Expected to decode Array<Any> but found another value instead.");
  }
  if (elementError) return elementError;
  return events;
}

}  // namespace

void EventBacklog::save(const std::deque<AdLogEvent>& events) const {
  const platform::Result<std::size_t> length = textLength(events);
  if (!length) {
    logError("⚠️ 이벤트 저장 실패: " + length.error()->localizedDescription());
    return;
  }
  // Sealed into the stored text's own memory: a long backlog's new text is not made beside the old.
  // A failed file write keeps the value in memory for this process; nothing more to do about it.
  TextPieces pieces(events);
  bool sealed = false;
  (void)platform::UserDefaults::standard()->rewriteString(kDefaultsKey, [&](std::string& text) {
    sealed = KivoCrypto::encryptToBase64(
        *length, [&pieces] { return pieces.next(); }, encryptionSecret_, text);
    return sealed;
  });
  if (!sealed) logError("⚠️ 이벤트 암호화 실패");
}

std::deque<AdLogEvent> EventBacklog::load() const {
  std::optional<std::string> sealed = platform::UserDefaults::standard()->string(kDefaultsKey);
  if (!sealed) return {};
  std::optional<platform::Bytes> bytes = KivoCrypto::decryptBase64(*sealed, encryptionSecret_);
  sealed.reset();
  if (!bytes) {
    logError("⚠️ 이벤트 복호화 실패 - 저장된 데이터 삭제");
    remove();
    return {};
  }
  platform::Result<std::deque<AdLogEvent>> events = decodeEvents(*bytes);
  if (!events) {
    logError("⚠️ 이벤트 디코딩 실패: " + events.error()->localizedDescription());
    remove();
    return {};
  }
  return std::move(events).value();
}

void EventBacklog::remove() const { (void)platform::UserDefaults::standard()->remove(kDefaultsKey); }

}  // namespace kivo
