#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Platform/Foundation/Decimal.h"
#include "Platform/Foundation/RawValue.h"
#include "Platform/Json/JsonObjectWriter.h"
#include "Platform/Json/JsonSerialization.h"
#include "Platform/Json/JsonText.h"
#include "Platform/Json/JsonValueTraits.h"

namespace platform {

// A record that also writes its JSON text itself (JsonFields::writeText): a large one is then
// written without first building a Json value of it.
template <class T>
concept JsonTextEncodable = requires(const T& record, std::string& out) {
  { record.appendJsonText(out) } -> std::same_as<bool>;
};

// Appends the compact JSON text of toJsonValue(value), to the byte as writeJson() writes it. False,
// with `out` unchanged, for a non-finite number or text that is not UTF-8.
template <class T>
bool appendJsonValue(std::string& out, const T& value) {
  const std::size_t start = out.size();
  bool written = true;
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, double>) {
    written = appendJsonNumber(out, value);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    out += std::to_string(value);
  } else if constexpr (std::is_same_v<T, Decimal>) {
    written = appendJsonNumber(out, value.toDouble());
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    written = appendJsonString(out, std::string_view(value));
  } else if constexpr (TextRawRepresentable<T>) {
    written = appendJsonString(out, rawValue(value));
  } else if constexpr (JsonTextEncodable<T>) {
    written = value.appendJsonText(out);
  } else if constexpr (isJsonArray<T>) {
    out += '[';
    bool first = true;
    for (const auto& element : value) {
      if (!first) out += ',';
      first = false;
      if (!(written = appendJsonValue(out, element))) break;
    }
    out += ']';
  } else {
    // Records without text of their own and maps: through their Json value.
    Result<Bytes> text = writeJson(toJsonValue(value));
    written = text.ok();
    if (written) out.append(text->begin(), text->end());
  }
  if (!written) out.resize(start);
  return written;
}

}  // namespace platform
