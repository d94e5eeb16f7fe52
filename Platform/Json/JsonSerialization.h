#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonDocumentReader.h"

namespace platform {

// Deeper documents are refused rather than risking the stack of whatever walks them later.
inline constexpr int kMaxJsonNestingDepth = 512;

// Reads UTF-8 JSON text (any top-level value). Malformed JSON, bytes that are not UTF-8, nesting
// deeper than kMaxJsonNestingDepth and numbers beyond the range of a double fail as dataCorrupted
// DecodingErrors.
Result<Json> parseJson(std::string_view text);
Result<Json> parseJson(const Bytes& bytes);

// As parseJson, except that the elements of the stream's array (the top-level array, or the array
// under its key of a top-level object) go to the stream one by one as they are read, and the
// document holds that array empty: a long list is never in memory as a whole. What the stream got
// means nothing when parsing fails.
using JsonElementStream = JsonArrayStream<Json>;
Result<Json> parseJson(std::span<const std::uint8_t> bytes, JsonElementStream& stream);

// Compact JSON text. Fails with an EncodingError, writing nothing, when the value holds a
// non-finite number or text that is not UTF-8.
Result<Bytes> writeJson(const Json& value);

}  // namespace platform
