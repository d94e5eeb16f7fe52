#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace platform {

// What reading one JSON document gave: the value, or why there is none.
template <class BasicJson>
struct JsonDocument {
  enum class Failure { none, malformed, tooDeep };

  BasicJson value;
  Failure failure = Failure::none;
  std::string message;  // the parser's own, when malformed

  explicit operator bool() const { return failure == Failure::none; }
};

namespace detail {

// Builds the value through the library's own DOM builder and counts open containers around it.
template <class BasicJson>
class JsonDocumentBuilder {
 public:
  using number_integer_t = typename BasicJson::number_integer_t;
  using number_unsigned_t = typename BasicJson::number_unsigned_t;
  using number_float_t = typename BasicJson::number_float_t;
  using string_t = typename BasicJson::string_t;
  using binary_t = typename BasicJson::binary_t;
  using Failure = typename JsonDocument<BasicJson>::Failure;

  JsonDocumentBuilder(JsonDocument<BasicJson>& document, int maxDepth)
      : document_(document), dom_(document.value, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  bool key(string_t& value) { return dom_.key(value); }
  bool start_object(std::size_t length) { return open() && dom_.start_object(length); }
  bool end_object() { return close() && dom_.end_object(); }
  bool start_array(std::size_t length) { return open() && dom_.start_array(length); }
  bool end_array() { return close() && dom_.end_array(); }

  bool parse_error(std::size_t, const std::string&, const typename BasicJson::exception& error) {
    document_.failure = Failure::malformed;
    document_.message = error.what();
    return false;
  }

 private:
  bool open() {
    if (depth_ >= maxDepth_) {
      document_.failure = Failure::tooDeep;
      return false;
    }
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }

  JsonDocument<BasicJson>& document_;
  nlohmann::detail::json_sax_dom_parser<BasicJson> dom_;
  int maxDepth_;
  int depth_ = 0;
};

}  // namespace detail

// Reads a whole JSON document (UTF-8, an optional BOM) into a value of any nlohmann type, in time
// linear in its length: the library's parse callback rescans the parent container at the end of
// every object, so an array of N objects costs N²/2 steps that way. Containers nested deeper than
// `maxDepth` are refused before they are built. Throws nothing but std::bad_alloc.
template <class BasicJson, class Input>
JsonDocument<BasicJson> readJsonDocument(Input&& input, int maxDepth) {
  JsonDocument<BasicJson> document;
  detail::JsonDocumentBuilder<BasicJson> builder(document, maxDepth);
  const bool read = BasicJson::sax_parse(std::forward<Input>(input), &builder);
  if (!read && document.failure == JsonDocument<BasicJson>::Failure::none) {
    document.failure = JsonDocument<BasicJson>::Failure::malformed;
  }
  if (!document) document.value = BasicJson();  // nothing half-built is handed out
  return document;
}

}  // namespace platform
