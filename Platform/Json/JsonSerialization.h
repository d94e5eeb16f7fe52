#pragma once

#include <string_view>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Json/Json.h"

namespace platform {

// Deeper documents are refused rather than risking the stack of whatever walks them later.
inline constexpr int kMaxJsonNestingDepth = 512;

// Reads UTF-8 JSON text (any top-level value). Malformed JSON, bytes that are not UTF-8, nesting
// deeper than kMaxJsonNestingDepth and numbers beyond the range of a double fail as dataCorrupted
// DecodingErrors.
Result<Json> parseJson(std::string_view text);
Result<Json> parseJson(const Bytes& bytes);

// Compact JSON text. Fails with an EncodingError, writing nothing, when the value holds a
// non-finite number or text that is not UTF-8.
Result<Bytes> writeJson(const Json& value);

}  // namespace platform
