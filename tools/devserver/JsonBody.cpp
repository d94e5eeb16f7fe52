/*
 * Parses JSON text under a depth limit, turning reader failures into errors, and extracts integers
 * without letting them wrap.
 */
#include "tools/devserver/JsonBody.h"

#include <limits>
#include <utility>

#include "Platform/Json/JsonDocumentReader.h"
#include "tools/devserver/DevServerError.h"

namespace devserver {

platform::Result<nlohmann::json> parseJsonBody(std::string_view text) {
  auto document = platform::readJsonDocument<nlohmann::json>(text, kMaxJsonDepth);
  using Failure = platform::JsonDocument<nlohmann::json>::Failure;
  // Tested before the general failure so that excessive depth gets a message naming the limit.
  if (document.failure == Failure::tooDeep)
    return devServerError("malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  if (!document) return devServerError("malformed JSON: " + document.message);
  return std::move(document.value);
}

std::optional<std::int64_t> int64Value(const nlohmann::json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // The library stores non-negative parsed integers as unsigned. 9223372036854775808, one above
  // the signed maximum, would otherwise come out negative.
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return value.get<std::int64_t>();
}

}  // namespace devserver
