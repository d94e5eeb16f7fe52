#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "Platform/Json/JsonCoding.h"

namespace kivo::fuzz {

// Decodes a record from outside bytes; what decodes must encode and decode back to itself, after
// `stored` has reduced it to the part its JSON form keeps. The decoded record, if any.
template <class Record, class Stored>
std::optional<Record> decodeAndRoundTrip(const std::uint8_t* data, std::size_t size, Stored stored) {
  platform::Result<Record> record = platform::decodeJson<Record>(bytesOf(data, size));
  if (!record) return std::nullopt;
  const Record kept = stored(*record);
  platform::Result<platform::Bytes> encoded = platform::encodeJson(kept);
  FUZZ_CHECK(encoded);
  platform::Result<Record> again = platform::decodeJson<Record>(*encoded);
  FUZZ_CHECK(again);
  FUZZ_CHECK(*again == kept);
  return *record;
}

template <class Record>
std::optional<Record> decodeAndRoundTrip(const std::uint8_t* data, std::size_t size) {
  return decodeAndRoundTrip<Record>(data, size, [](const Record& record) { return record; });
}

}  // namespace kivo::fuzz
