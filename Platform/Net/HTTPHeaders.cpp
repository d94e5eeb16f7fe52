/*
 * Stores fields in a vector searched from the front, which keeps their order. Both setters look
 * for the name before appending, so a name is held once, in its first spelling.
 */
#include "Platform/Net/HTTPHeaders.h"

#include <algorithm>

namespace platform {

bool HTTPHeaders::sameName(std::string_view a, std::string_view b) {
  // Folds ASCII letters alone, whatever the locale: "ETag" equals "etag", while bytes above 127
  // must match exactly.
  auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

HTTPHeaders::Field* HTTPHeaders::find(std::string_view field) {
  auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return sameName(f.first, field); });
  return it == fields_.end() ? nullptr : &*it;
}

const HTTPHeaders::Field* HTTPHeaders::find(std::string_view field) const {
  // The shared search changes nothing, and its result becomes const again on return.
  return const_cast<HTTPHeaders*>(this)->find(field);
}

void HTTPHeaders::setValue(std::string value, std::string_view field) {
  if (Field* existing = find(field)) {
    existing->second = std::move(value);
  } else {
    fields_.emplace_back(std::string(field), std::move(value));
  }
}

void HTTPHeaders::addValue(std::string_view value, std::string_view field) {
  if (Field* existing = find(field)) {
    // Adding "b" to a field that holds "a" leaves "a, b".
    existing->second.append(", ").append(value);
  } else {
    fields_.emplace_back(std::string(field), std::string(value));
  }
}

std::optional<std::string> HTTPHeaders::value(std::string_view field) const {
  const Field* existing = find(field);
  // A missing field gives nullopt, while a field with an empty value gives an empty string.
  if (!existing) return std::nullopt;
  return existing->second;
}

}  // namespace platform
