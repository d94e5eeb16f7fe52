#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// The elements of one array of a document, handed over one by one as they are read instead of
// being kept in the document: the top-level array, or the array under `key` of a top-level object.
template <class BasicJson>
struct JsonArrayStream {
  std::optional<std::string> key;
  // At the start of each such array (an object may repeat its key: the last array is the one
  // the document keeps).
  std::function<void()> begin;
  std::function<void(BasicJson&&)> element;
};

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
// With a stream, the elements of the streamed array are each built on their own and handed to it,
// and the document keeps that array empty.
template <class BasicJson>
class JsonDocumentBuilder {
 public:
  using number_integer_t = typename BasicJson::number_integer_t;
  using number_unsigned_t = typename BasicJson::number_unsigned_t;
  using number_float_t = typename BasicJson::number_float_t;
  using string_t = typename BasicJson::string_t;
  using binary_t = typename BasicJson::binary_t;
  using Failure = typename JsonDocument<BasicJson>::Failure;

  JsonDocumentBuilder(JsonDocument<BasicJson>& document, int maxDepth, JsonArrayStream<BasicJson>* stream)
      : document_(document), dom_(document.value, false), maxDepth_(maxDepth), stream_(stream) {}

  bool null() {
    return scalar([](Dom& dom) { return dom.null(); });
  }
  bool boolean(bool value) {
    return scalar([&](Dom& dom) { return dom.boolean(value); });
  }
  bool number_integer(number_integer_t value) {
    return scalar([&](Dom& dom) { return dom.number_integer(value); });
  }
  bool number_unsigned(number_unsigned_t value) {
    return scalar([&](Dom& dom) { return dom.number_unsigned(value); });
  }
  bool number_float(number_float_t value, const string_t& text) {
    return scalar([&](Dom& dom) { return dom.number_float(value, text); });
  }
  bool string(string_t& value) {
    return scalar([&](Dom& dom) { return dom.string(value); });
  }
  bool binary(binary_t& value) {
    return scalar([&](Dom& dom) { return dom.binary(value); });
  }
  bool key(string_t& value) {
    if (element_) return element_->key(value);
    streamedKey_ = depth_ == 1 && stream_ && stream_->key && value == *stream_->key;
    return dom_.key(value);
  }
  bool start_object(std::size_t length) {
    return open() && container([&](Dom& dom) { return dom.start_object(length); });
  }
  bool end_object() {
    return close() && ended([](Dom& dom) { return dom.end_object(); });
  }
  bool start_array(std::size_t length) {
    if (!open()) return false;
    if (element_ || streaming()) return container([&](Dom& dom) { return dom.start_array(length); });
    if (!dom_.start_array(length)) return false;
    // The top-level array, or the array under the key as a member of the top-level object.
    if (stream_ && (stream_->key ? depth_ == 2 && streamedKey_ : depth_ == 1)) {
      streamDepth_ = depth_;
      if (stream_->begin) stream_->begin();
    }
    return true;
  }
  bool end_array() {
    return close() && ended([](Dom& dom) { return dom.end_array(); });
  }

  bool parse_error(std::size_t, const std::string&, const typename BasicJson::exception& error) {
    document_.failure = Failure::malformed;
    document_.message = error.what();
    return false;
  }

 private:
  using Dom = nlohmann::detail::json_sax_dom_parser<BasicJson>;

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

  // Inside the streamed array; at element level, directly inside it.
  bool streaming() const { return streamDepth_ != 0; }
  bool atElementLevel() const { return streaming() && depth_ == streamDepth_; }

  template <class Event>
  bool scalar(Event event) {
    if (element_) return event(*element_);
    if (!atElementLevel()) return event(dom_);
    BasicJson value;
    Dom dom(value, false);
    if (!event(dom)) return false;
    stream_->element(std::move(value));
    return true;
  }

  // After open(): a container starting an element opens that element's own builder.
  template <class Event>
  bool container(Event event) {
    if (!element_ && streaming() && depth_ == streamDepth_ + 1) {
      element_.emplace(elementValue_, false);
    }
    return event(element_ ? *element_ : dom_);
  }

  // After close(): the container that ends an element hands it over; the one that ends the
  // streamed array ends the streaming.
  template <class Event>
  bool ended(Event event) {
    if (!element_) {
      if (streaming() && depth_ < streamDepth_) streamDepth_ = 0;
      return event(dom_);
    }
    if (!event(*element_)) return false;
    if (atElementLevel()) {
      element_.reset();
      stream_->element(std::move(elementValue_));
      elementValue_ = BasicJson();
    }
    return true;
  }

  JsonDocument<BasicJson>& document_;
  Dom dom_;
  int maxDepth_;
  int depth_ = 0;
  JsonArrayStream<BasicJson>* stream_;
  bool streamedKey_ = false;  // the last key of the top-level object is the stream's
  int streamDepth_ = 0;       // depth inside the streamed array while it is read
  BasicJson elementValue_;
  std::optional<Dom> element_;  // builds elementValue_ while an element container is read
};

}  // namespace detail

// Reads a whole JSON document (UTF-8, an optional BOM) into a value of any nlohmann type, in time
// linear in its length: the library's parse callback rescans the parent container at the end of
// every object, so an array of N objects costs N²/2 steps that way. Containers nested deeper than
// `maxDepth` are refused before they are built. With a stream, the elements of its array go to it
// as they are read (those handed over before a failure mean nothing). Throws nothing but
// std::bad_alloc and what the stream throws.
template <class BasicJson, class Input>
JsonDocument<BasicJson> readJsonDocument(Input&& input, int maxDepth, JsonArrayStream<BasicJson>* stream = nullptr) {
  JsonDocument<BasicJson> document;
  detail::JsonDocumentBuilder<BasicJson> builder(document, maxDepth, stream);
  const bool read = BasicJson::sax_parse(std::forward<Input>(input), &builder);
  if (!read && document.failure == JsonDocument<BasicJson>::Failure::none) {
    document.failure = JsonDocument<BasicJson>::Failure::malformed;
  }
  if (!document) document.value = BasicJson();  // nothing half-built is handed out
  return document;
}

}  // namespace platform
