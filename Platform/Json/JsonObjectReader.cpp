/*
 * Looks up members, checks the JSON kind of each value and converts it, turning the first problem
 * into a DecodingError. After a failure the decoders return a neutral value such as 0 or an empty
 * string, so callers must ask failed() to tell it from real data. The error sits in a State shared
 * with nested readers, so a failure deep inside a record also stops the reads of the records
 * around it.
 */
#include "Platform/Json/JsonObjectReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
namespace {

std::string_view describeKind(const Json& value) {
  if (value.is_string()) return "a string";
  if (value.is_number()) return "a number";
  if (value.is_boolean()) return "a bool";
  if (value.is_object()) return "a dictionary";
  if (value.is_array()) return "an array";
  if (value.is_null()) return "null";
  return "an unsupported value";
}

// " for key "type"", " at index 2", or nothing at the top level.
std::string where(const CodingPath& path) {
  if (path.empty()) return "";
  const std::string& last = path.back();
  // Strips the brackets of an index component: "[2]" has length 3, so one character from position
  // 1 leaves "2".
  if (last.starts_with('[')) return " at index " + last.substr(1, last.size() - 2);
  return " for key \"" + last + "\"";
}

}  // namespace

JsonObjectReader::JsonObjectReader(const Json& value) : JsonObjectReader(value, CodingPath{}) {}

JsonObjectReader::JsonObjectReader(const Json& value, CodingPath path)
    : JsonObjectReader(value, std::move(path), std::make_shared<State>()) {
  // Uses path_ because path has been moved from. When the value is not an object the reader starts
  // out failed, and later reads return defaults.
  expect(value.is_object(), "Dictionary<String, Any>", value, path_);
}

// Does not check the kind of the value. Nested readers pass their parent's state to share its
// error, while lenient() passes a fresh one to keep its failure to itself.
JsonObjectReader::JsonObjectReader(const Json& value, CodingPath path, std::shared_ptr<State> state)
    : value_(&value), path_(std::move(path)), state_(std::move(state)) {}

void JsonObjectReader::failCorrupted(std::string_view key, std::string debugDescription) {
  fail(DecodingError::Kind::dataCorrupted, appending(path_, key), std::move(debugDescription));
}

void JsonObjectReader::failUnknownKeys(std::initializer_list<std::string_view> known) {
  if (failed() || !value_->is_object()) return;
  for (const auto& item : value_->items()) {
    if (std::find(known.begin(), known.end(), item.key()) == known.end()) {
      // Stops at the first unknown key in document order, since only one error can be kept.
      return failCorrupted(item.key(), "Unknown key \"" + item.key() + "\".");
    }
  }
}

// A null pointer means the key is missing; a member holding JSON null gives a valid pointer, which
// lets require() report the two differently.
const Json* JsonObjectReader::member(std::string_view key) const {
  if (!value_->is_object()) return nullptr;
  auto found = value_->find(std::string(key));
  return found == value_->end() ? nullptr : &*found;
}

void JsonObjectReader::fail(DecodingError::Kind kind, CodingPath path, std::string debugDescription) {
  // Keeps the first error, so follow-on failures cannot hide the cause.
  if (failed()) return;
  state_->error = DecodingError::make(kind, std::move(path), std::move(debugDescription));
}

bool JsonObjectReader::expect(bool matches, std::string_view typeName, const Json& value, const CodingPath& path) {
  if (matches) return true;
  if (value.is_null()) {
    fail(DecodingError::Kind::valueNotFound, path,
         "Expected " + std::string(typeName) + " value" + where(path) + " but found null instead.");
  } else {
    fail(DecodingError::Kind::typeMismatch, path,
         "Expected to decode " + std::string(typeName) + where(path) + " but found " +
             std::string(describeKind(value)) + " instead.");
  }
  return false;
}

std::string JsonObjectReader::decodeString(const Json& value, const CodingPath& path) {
  if (!expect(value.is_string(), "String", value, path)) return {};
  return value.get_ref<const std::string&>();
}

double JsonObjectReader::decodeDouble(const Json& value, const CodingPath& path) {
  if (!expect(value.is_number(), "Double", value, path)) return 0;
  // Integers are accepted too, but beyond 2^53 in magnitude they may be rounded.
  return value.get<double>();
}

std::int64_t JsonObjectReader::decodeInt64(const Json& value, const CodingPath& path) {
  if (!expect(value.is_number(), "Int64", value, path)) return 0;
  // is_number_integer() is also true for unsigned values, so those are excluded here and get their
  // own range check.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    auto number = value.get<std::uint64_t>();
    // 9223372036854775808 is one above INT64_MAX, so it falls through to the error at the end.
    if (number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(number);
  } else {
    double number = value.get<double>();
    // 1e3 passes and reads as 1000, while 1.5 is refused before its range is looked at.
    if (std::trunc(number) != number) {
      fail(DecodingError::Kind::typeMismatch, path,
           "Expected to decode Int64" + where(path) + " but found a number with a fraction instead.");
      return 0;
    }
    // [-2^63, 2^63): both bounds are exact doubles.
    if (number >= -9223372036854775808.0 && number < 9223372036854775808.0) return static_cast<std::int64_t>(number);
  }
  fail(DecodingError::Kind::dataCorrupted, path, "Parsed JSON number " + value.dump() + " does not fit in Int64.");
  return 0;
}

bool JsonObjectReader::decodeBool(const Json& value, const CodingPath& path) {
  // Numbers are not converted: 0 and 1 fail as a typeMismatch.
  if (!expect(value.is_boolean(), "Bool", value, path)) return false;
  return value.get<bool>();
}

}  // namespace platform
