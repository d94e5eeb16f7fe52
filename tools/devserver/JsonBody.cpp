#include "tools/devserver/JsonBody.h"

#include <limits>

#include "tools/devserver/DevServerError.h"

namespace devserver {

platform::Result<nlohmann::json> parseJsonBody(std::string_view text) {
  bool tooDeep = false;
  // Returning false drops the container, so nothing deeper than the limit is ever built.
  auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens =
        event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  };
  try {
    auto value = nlohmann::json::parse(text, limitDepth);
    if (tooDeep)
      return devServerError("malformed JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return value;
  } catch (const nlohmann::json::exception& error) {
    return devServerError(std::string("malformed JSON: ") + error.what());
  }
}

std::optional<std::int64_t> int64Value(const nlohmann::json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return std::nullopt;
  }
  return value.get<std::int64_t>();
}

}  // namespace devserver
