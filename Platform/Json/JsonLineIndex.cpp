/*
 * Parses a text once, in the constructor, to map the coding path of each value to its line.
 * CountingIterator hands the parser one character at a time and updates a shared Consumed, which
 * JsonLineRecorder reads at each event to learn the current line. The recorder keeps the current
 * path and a stack of open containers and writes straight into the index, so lines found before an
 * error still serve line().
 */
#include "Platform/Json/JsonLineIndex.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Json/JsonSerialization.h"

namespace platform {
namespace {

// What the parser has taken from the text so far.
struct Consumed {
  std::size_t newlines = 0;
  char last = 0;
};

// Walks the text for the parser, counting the lines it has taken.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* position, Consumed* consumed) : position_(position), consumed_(consumed) {}
  reference operator*() const { return *position_; }
  CountingIterator& operator++() {
    // Kept from before the step, so that number() can tell which character the parser took last.
    consumed_->last = *position_;
    if (*position_ == '\n') ++consumed_->newlines;
    ++position_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return position_ == other.position_; }

 private:
  const char* position_;
  // A pointer, so that every copy of the iterator updates the same counts.
  Consumed* consumed_;
};

}  // namespace

// Follows the parser's events with the path and line of each value.
class JsonLineRecorder : public nlohmann::json_sax<Json> {
 public:
  JsonLineRecorder(JsonLineIndex& index, std::string_view text, const Consumed& consumed)
      : index_(index), text_(text), consumed_(consumed) {}

  bool null() override { return scalar(); }
  bool boolean(bool) override { return scalar(); }
  // The parser has read one character past a number to see where it ends.
  bool number_integer(number_integer_t) override { return number(); }
  bool number_unsigned(number_unsigned_t) override { return number(); }
  bool number_float(number_float_t, const string_t&) override { return number(); }
  bool string(string_t&) override { return scalar(); }
  bool binary(binary_t&) override { return scalar(); }

  bool start_object(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }

  bool key(string_t& key) override {
    // The key stays on the path until endValue() removes it, so whatever is read in between is
    // placed under it.
    path_.push_back(key);
    record(currentLine());
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    const std::string_view read = text_.substr(0, std::min(position, text_.size()));
    index_.errorLine_ = 1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
    index_.errorPath_ = path_;
    // In an array, the trouble is the element being read.
    if (!frames_.empty() && frames_.back().array) index_.errorPath_.push_back(indexComponent(frames_.back().count));
    return false;
  }

 private:
  struct Frame {
    bool array;
    std::size_t count;
  };

  std::size_t currentLine() const { return consumed_.newlines + 1; }

  // emplace keeps the first line stored for a path, so a repeated object key stays at its first
  // occurrence.
  void record(std::size_t line) { index_.lines_.emplace(path_, line); }

  // An object member's path and line came with its key.
  void beginValue(std::size_t line) {
    if (frames_.empty()) return record(line);
    if (frames_.back().array) {
      // The index is taken before the increment: the first element gets 0, and count is then the
      // index of the next one.
      path_.push_back(indexComponent(frames_.back().count++));
      record(line);
    }
  }
  void endValue() {
    // Removes what key() or beginValue() added. The top-level value added nothing, so there is
    // nothing to pop.
    if (!frames_.empty()) path_.pop_back();
  }

  bool scalar() {
    // Strings and literals cannot contain a raw newline, so the line at their end is also the line
    // of their start.
    beginValue(currentLine());
    endValue();
    return true;
  }
  bool number() {
    // In "[1\n, 2]" the newline after 1 is already counted when this event arrives, which makes
    // currentLine() 2; subtracting one gives 1.
    beginValue(consumed_.last == '\n' ? currentLine() - 1 : currentLine());
    endValue();
    return true;
  }
  bool open(bool array) {
    beginValue(currentLine());
    // beginValue() has already extended the path, so the error names the refused container itself.
    // Returning false ends the parse without a parse_error() call, so the error is stored here.
    if (frames_.size() >= static_cast<std::size_t>(kMaxJsonNestingDepth)) {
      index_.errorLine_ = currentLine();
      index_.errorPath_ = path_;
      return false;
    }
    frames_.push_back({array, 0});
    return true;
  }
  bool close() {
    // The frame goes first so that endValue() looks at the parent; closing the top-level container
    // then pops no path component.
    frames_.pop_back();
    endValue();
    return true;
  }

  JsonLineIndex& index_;
  std::string_view text_;
  const Consumed& consumed_;
  CodingPath path_;
  std::vector<Frame> frames_;
};

JsonLineIndex::JsonLineIndex(std::string_view text) {
  Consumed consumed;
  JsonLineRecorder recorder(*this, text, consumed);
  Json::sax_parse(CountingIterator(text.data(), &consumed), CountingIterator(text.data() + text.size(), &consumed),
                  &recorder);
}

std::size_t JsonLineIndex::line(const CodingPath& path) const {
  CodingPath nearest = path;
  while (true) {
    if (auto found = lines_.find(nearest); found != lines_.end()) return found->second;
    if (nearest.empty()) return 1;
    nearest.pop_back();
  }
}

}  // namespace platform
