#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Foundation/Decimal.h"
#include "Platform/Foundation/RawValue.h"
#include "Platform/Json/CodingPath.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonValueTraits.h"

namespace platform {

class JsonObjectReader;

// A record read from a JSON object.
template <class T>
concept JsonDecodable = requires(JsonObjectReader& reader) {
  { T::fromJson(reader) } -> std::same_as<T>;
};

// Reads one JSON object by key, as keyed decoding does: keys are looked up by name, unknown keys
// are ignored, and a missing or null optional is absent. The first failure sticks to this reader
// and to every reader nested in it; later reads return default values and error() reports that
// first failure, so a record's decoder reads its keys in order and checks once at the end.
//
// Readable types: std::string, double, std::int64_t, bool, Decimal (from a number, through its
// double), raw-value enumerations (from their text), JsonDecodable records (from objects),
// std::vector<T> and other isJsonArray lists (from arrays) and JsonMembers<T> (from objects). A JSON integer reads as a
// double. A number with a fraction does not read as an integer (typeMismatch); an integral one outside the int64 range
// is dataCorrupted.
class JsonObjectReader {
 public:
  // Over a top-level value, which must be an object (typeMismatch otherwise). `value` must outlive
  // the reader and every reader nested in it.
  explicit JsonObjectReader(const Json& value);
  explicit JsonObjectReader(Json&& value) = delete;  // would dangle
  // The same over a value that stands at `path` in a larger document, which errors then name.
  JsonObjectReader(const Json& value, CodingPath path);
  JsonObjectReader(Json&& value, CodingPath path) = delete;

  template <class T>
  T require(std::string_view key) {
    if (failed()) return T{};
    const Json* found = member(key);
    if (found == nullptr) {
      fail(DecodingError::Kind::keyNotFound, path_, "No value associated with key \"" + std::string(key) + "\".");
      return T{};
    }
    return decode<T>(*found, appending(path_, key));
  }

  template <class T>
  std::optional<T> optional(std::string_view key) {
    if (failed()) return std::nullopt;
    const Json* found = member(key);
    if (found == nullptr || found->is_null()) return std::nullopt;
    T value = decode<T>(*found, appending(path_, key));
    if (failed()) return std::nullopt;
    return value;
  }

  // Absent when the key is missing or null or its value does not read as a T; never fails.
  template <class T>
  std::optional<T> lenient(std::string_view key) {
    if (failed()) return std::nullopt;
    const Json* found = member(key);
    if (found == nullptr || found->is_null()) return std::nullopt;
    JsonObjectReader isolated(*value_, path_, std::make_shared<State>());
    T value = isolated.decode<T>(*found, appending(path_, key));
    if (isolated.failed()) return std::nullopt;
    return value;
  }

  // Fails the record as corrupt data at `key`: for a value of the right JSON type that the record
  // still cannot accept.
  void failCorrupted(std::string_view key, std::string debugDescription);
  // Fails the record as corrupt data at its first member whose key is not one of `known`: for
  // hand-written files, where a misspelt key must not pass unnoticed.
  void failUnknownKeys(std::initializer_list<std::string_view> known);

  bool failed() const { return state_->error != nullptr; }
  const ErrorPtr& error() const { return state_->error; }
  const CodingPath& codingPath() const { return path_; }

 private:
  struct State {
    ErrorPtr error;
  };

  JsonObjectReader(const Json& value, CodingPath path, std::shared_ptr<State> state);

  const Json* member(std::string_view key) const;
  void fail(DecodingError::Kind kind, CodingPath path, std::string debugDescription);
  // Records a typeMismatch (or valueNotFound for null) and returns false unless `matches`.
  bool expect(bool matches, std::string_view typeName, const Json& value, const CodingPath& path);

  std::string decodeString(const Json& value, const CodingPath& path);
  double decodeDouble(const Json& value, const CodingPath& path);
  std::int64_t decodeInt64(const Json& value, const CodingPath& path);
  bool decodeBool(const Json& value, const CodingPath& path);

  template <class T>
  T decode(const Json& value, const CodingPath& path) {
    if constexpr (std::is_same_v<T, std::string>) {
      return decodeString(value, path);
    } else if constexpr (std::is_same_v<T, double>) {
      return decodeDouble(value, path);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return decodeInt64(value, path);
    } else if constexpr (std::is_same_v<T, bool>) {
      return decodeBool(value, path);
    } else if constexpr (std::is_same_v<T, Decimal>) {
      return Decimal::fromDouble(decodeDouble(value, path));
    } else if constexpr (TextRawRepresentable<T>) {
      std::string text = decodeString(value, path);
      if (failed()) return T{};
      if (auto item = fromRawValue<T>(text)) return *item;
      fail(DecodingError::Kind::dataCorrupted, path,
           "Cannot initialize " + std::string(RawValueTable<T>::typeName) + " from invalid String value " + text);
      return T{};
    } else if constexpr (JsonDecodable<T>) {
      if (!expect(value.is_object(), jsonTypeName<T>(), value, path)) return T{};
      JsonObjectReader nested(value, path, state_);
      return T::fromJson(nested);
    } else if constexpr (isJsonMembers<T>) {
      using Element = typename T::value_type::second_type;
      if (!expect(value.is_object(), jsonTypeName<T>(), value, path)) return T{};
      T members;
      for (const auto& [key, element] : value.items()) {
        Element item = decode<Element>(element, appending(path, key));
        if (failed()) return T{};
        members.emplace_back(key, std::move(item));
      }
      return members;
    } else if constexpr (isJsonArray<T>) {
      using Element = typename T::value_type;
      if (!expect(value.is_array(), jsonTypeName<T>(), value, path)) return T{};
      std::vector<Element> elements;
      elements.reserve(value.size());
      for (std::size_t i = 0; i < value.size(); ++i) {
        Element item = decode<Element>(value[i], appending(path, i));
        if (failed()) return T{};
        elements.push_back(std::move(item));
      }
      return T(std::move(elements));
    } else {
      static_assert(!sizeof(T), "no JSON decoding for this type");
    }
  }

  const Json* value_;
  CodingPath path_;
  std::shared_ptr<State> state_;
};

}  // namespace platform
