#include "Platform/Json/JsonSerialization.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "Platform/Json/DecodingError.h"
#include "Platform/Json/EncodingError.h"
#include "Platform/Json/JsonDocumentReader.h"

namespace platform {
namespace {

ErrorPtr corrupted(std::string description) {
  return DecodingError::make(DecodingError::Kind::dataCorrupted, {}, std::move(description));
}

// nlohmann's message without its "[json.exception.parse_error.101] " prefix and without the
// echo of the input ("; last read: ..."), which may hold bytes that are not UTF-8.
std::string readableMessage(const char* what) {
  std::string text = what;
  if (text.starts_with('[')) {
    if (auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
  }
  if (auto echo = text.find("; last read"); echo != std::string::npos) text.erase(echo);
  return text;
}

template <class Input>
Result<Json> parse(const Input& input, JsonElementStream* stream = nullptr) {
  try {
    JsonDocument<Json> document = readJsonDocument<Json>(input, kMaxJsonNestingDepth, stream);
    using Failure = JsonDocument<Json>::Failure;
    switch (document.failure) {
      case Failure::none:
        return std::move(document.value);
      case Failure::tooDeep:
        return corrupted("The given data was not valid JSON. Too many nested arrays or dictionaries.");
      case Failure::malformed:
        break;
    }
    return corrupted("The given data was not valid JSON. " + readableMessage(document.message.c_str()));
  } catch (const std::exception& error) {
    return corrupted("The given data was not valid JSON. " + readableMessage(error.what()));
  }
}

const char* nonFiniteName(double value) {
  if (std::isnan(value)) return "Double.nan";
  return value > 0 ? "Double.infinity" : "-Double.infinity";
}

// `path` is where `value` stands; it grows and shrinks along the walk and is copied only into an error.
ErrorPtr findNonFinite(const Json& value, CodingPath& path) {
  if (value.is_number_float()) {
    double number = value.get<double>();
    if (std::isfinite(number)) return nullptr;
    return EncodingError::make(path, std::string("Unable to encode ") + nonFiniteName(number) + " directly in JSON.");
  }
  auto within = [&](std::string component, const Json& member) {
    path.push_back(std::move(component));
    ErrorPtr error = findNonFinite(member, path);
    path.pop_back();
    return error;
  };
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      if (auto error = within(key, member)) return error;
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (auto error = within(indexComponent(i), value[i])) return error;
    }
  }
  return nullptr;
}

}  // namespace

Result<Json> parseJson(std::string_view text) { return parse(text); }

Result<Json> parseJson(const Bytes& bytes) { return parse(bytes); }

Result<Json> parseJson(std::span<const std::uint8_t> bytes, JsonElementStream& stream) { return parse(bytes, &stream); }

Result<Bytes> writeJson(const Json& value) {
  CodingPath path;
  if (auto error = findNonFinite(value, path)) return error;
  try {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::strict);
    return Bytes(text.begin(), text.end());
  } catch (const std::exception& error) {
    return EncodingError::make({}, "Unable to encode text that is not valid UTF-8: " + readableMessage(error.what()));
  }
}

}  // namespace platform
