#pragma once

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Json/JsonObjectReader.h"
#include "Platform/Json/JsonObjectWriter.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Json/JsonTextWriter.h"

namespace platform {

// A record from a parsed JSON object (standing at `path` in its document); the first failure of
// its decoder, if any.
template <JsonDecodable T>
Result<T> decodeJson(const Json& value, CodingPath path = {}) {
  JsonObjectReader reader(value, std::move(path));
  T record = T::fromJson(reader);
  if (reader.failed()) return reader.error();
  return record;
}

// A record from JSON bytes (a file, a reply): malformed input fails like a bad record.
template <JsonDecodable T>
Result<T> decodeJson(const Bytes& bytes) {
  Result<Json> parsed = parseJson(bytes);
  if (!parsed) return parsed.error();
  return decodeJson<T>(*parsed);
}

// Compact JSON bytes of a record; fails as a whole on a non-finite number. A record that writes
// its own text is written straight to text; when that fails, the Json value gives the error.
template <JsonEncodable T>
Result<Bytes> encodeJson(const T& record) {
  if constexpr (JsonTextEncodable<T>) {
    std::string text;
    if (record.appendJsonText(text)) return Bytes(text.begin(), text.end());
  }
  return writeJson(record.toJson());
}

}  // namespace platform
