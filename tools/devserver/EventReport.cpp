/*
 * Gathers upload and event figures from a store and lays them out as plain-text tables. load runs
 * the store's queries in turn and gives up at the first error, so a caller gets a full report or
 * none. render uses just the loaded fields: it escapes the text cells, formats times in UTC, then
 * has table measure and pad the columns. Escaping has to come before measuring, because an escape
 * is wider than the character it replaces.
 */
#include "tools/devserver/EventReport.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace devserver {
namespace {

// The digits argument fills the * in the format as the zero-padded width. The longest result here
// is a two-character prefix, four digits and the terminator: 7 of the 12 bytes.
std::string hexEscape(unsigned value, const char* prefix, int digits) {
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "%s%0*X", prefix, digits, value);
  return buffer;
}

// C0 controls and DEL as \xNN, the UTF-8 encoded C1 controls as \uNNNN; everything else as is.
std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // The 0 used past the end lies outside 0x80 to 0x9F, so a 0xC2 as last byte is copied as is.
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    if (byte < 0x20 || byte == 0x7F) {
      out += hexEscape(byte, "\\x", 2);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      out += hexEscape(next, "\\u", 4);
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

// Characters, not bytes, so that columns line up with non-ASCII texts.
std::size_t displayWidth(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are left out: a two-byte "é" counts as 1.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  // The min keeps the unsigned subtraction from wrapping when the text is wider than the column.
  out.append(width - std::min(width, displayWidth(text)), ' ');
  return out;
}

// "2026-01-01 00:00:00.123", or the raw number when it is no representable date.
std::string utcText(std::int64_t millisecondsSince1970) {
  std::int64_t seconds = millisecondsSince1970 / 1000;
  std::int64_t millis = millisecondsSince1970 % 1000;
  // Division truncates toward zero, so times before 1970 need a borrow: -1 gives 0 s and -1 ms,
  // which becomes -1 s and 999 ms, printed as 1969-12-31 23:59:59.999.
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  const auto time = static_cast<std::time_t>(seconds);
  std::tm parts{};
  char text[64];
  if (!gmtime_r(&time, &parts) || parts.tm_year + 1900 > 9999 || parts.tm_year + 1900 < 0 ||
      std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts) == 0) {
    return std::to_string(millisecondsSince1970);
  }
  char withMillis[80];
  std::snprintf(withMillis, sizeof withMillis, "%s.%03d", text, static_cast<int>(millis));
  return withMillis;
}

// Rows of cells, the last column left ragged.
std::string table(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; widths grows to the longest and never shrinks.
    widths.resize(std::max(widths.size(), row.size()));
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], displayWidth(row[c]));
  }
  std::string out;
  for (const auto& row : rows) {
    std::string line = "  ";
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += c + 1 == row.size() ? row[c] : padded(row[c], widths[c]) + "  ";
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace

platform::Result<EventReport> EventReport::load(const EventStore& store, std::size_t recentLimit) {
  EventReport report;
  auto uploads = store.uploadCount();
  if (!uploads) return uploads.error();
  auto counts = store.countsByType();
  if (!counts) return counts.error();
  auto recent = store.recentEvents(recentLimit);
  if (!recent) return recent.error();
  report.uploadCount = uploads.value();
  // Every event has a type, so the per-type counts add up to all of them.
  for (const auto& count : counts.value()) report.eventCount += count.count;
  report.countsByType = std::move(counts).value();
  report.recentEvents = std::move(recent).value();
  return report;
}

std::string EventReport::render() const {
  std::string out = "Uploads: " + std::to_string(uploadCount) + "\nEvents:  " + std::to_string(eventCount) + "\n";
  if (eventCount == 0) return out;

  std::vector<std::vector<std::string>> byType{{"type", "count"}};
  for (const auto& count : countsByType) byType.push_back({printable(count.eventType), std::to_string(count.count)});
  out += "\nEvents by type\n" + table(byType);

  std::vector<std::vector<std::string>> recent{{"created at (UTC)", "type", "session", "payload"}};
  for (const auto& event : recentEvents) {
    recent.push_back({utcText(event.createdAt), printable(event.eventType), printable(event.sessionId),
                      printable(event.payloadJson)});
  }
  out += "\nLast " + std::to_string(recentEvents.size()) + " events (oldest first)\n" + table(recent);
  return out;
}

}  // namespace devserver
