#include "Platform/Foundation/XmlPropertyListNesting.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

// Reads the tokens libplist 2.2's XML reader reads, with its rules (which quotes it skips, where a
// comment or CDATA may stand), and keeps the depth of the array or dictionary it would add to.
// It never follows a token libplist would not: there it gives up, and libplist fails as well.
class Scanner {
 public:
  Scanner(std::string_view text, int limit) : text_(text), limit_(limit) {}

  std::optional<int> nesting() {
    while (true) {
      skipWhitespace();
      if (atEnd()) return deepest_;
      if (text_[pos_++] != '<' || atEnd()) return std::nullopt;
      if (text_[pos_] == '?') {
        if (!skipPast("?>", true)) return std::nullopt;
      } else if (text_[pos_] == '!') {
        if (!skipDeclaration()) return std::nullopt;
      } else {
        const auto step = element();
        if (step == Step::fail) return std::nullopt;
        if (step == Step::done) return deepest_;
      }
    }
  }

 private:
  enum class Step { next, done, fail };

  bool atEnd() const { return pos_ >= text_.size(); }

  void skipWhitespace() {
    while (!atEnd() && std::string_view(" \t\r\n").find(text_[pos_]) != std::string_view::npos) ++pos_;
  }

  // To the first of `stops`; with `quotes`, text between double quotes is passed over whole.
  bool findAny(std::string_view stops, bool quotes) {
    while (!atEnd()) {
      if (quotes && text_[pos_] == '"') {
        pos_ = text_.find('"', pos_ + 1);
        if (pos_ == std::string_view::npos) return false;
      }
      if (stops.find(text_[pos_]) != std::string_view::npos) return true;
      ++pos_;
    }
    return false;
  }

  // Just past the first `end`; with `quotes`, not inside double quotes.
  bool skipPast(std::string_view end, bool quotes) {
    while (!atEnd()) {
      if (text_.substr(pos_).starts_with(end)) {
        pos_ += end.size();
        return true;
      }
      if (quotes && text_[pos_] == '"') {
        pos_ = text_.find('"', pos_ + 1);
        if (pos_ == std::string_view::npos) return false;
      }
      ++pos_;
    }
    return false;
  }

  // After "<!": a comment or a DOCTYPE with its internal subset.
  bool skipDeclaration() {
    const std::string_view rest = text_.substr(pos_);
    if (rest.size() > 3 && rest.starts_with("!--")) {
      pos_ += 3;
      return skipPast("-->", false);
    }
    if (rest.size() <= 8 || !rest.starts_with("!DOCTYPE")) return false;
    pos_ += 8;
    while (true) {
      if (!findAny(" \t\r\n[>", true)) return false;
      if (text_[pos_] == '[') return skipPast("]>", true);
      if (text_[pos_] == '>') {
        ++pos_;
        return true;
      }
      skipWhitespace();
    }
  }

  // After "<": one tag, and the text of a value up to its closing tag.
  Step element() {
    const std::size_t start = pos_;
    if (!findAny(" \r\n\t<>", false)) return Step::fail;
    std::string_view name = text_.substr(start, pos_ - start);
    if (text_[pos_] != '>' && !findAny("<>", true)) return Step::fail;
    if (text_[pos_] != '>') return Step::fail;
    const bool empty = text_[pos_ - 1] == '/';
    if (empty && pos_ - start - 1 < name.size()) name = name.substr(0, pos_ - start - 1);
    ++pos_;

    if (name == "plist") {
      if (open_ == 0 && rooted_) return Step::done;  // libplist stops at a second <plist>
      if (empty) return Step::fail;
      ++open_;
      return Step::next;
    }
    if (name == "/plist") {
      if (open_ == 0) return Step::fail;
      --open_;
      return Step::next;
    }
    if (name == "/array" || name == "/dict") {
      if (open_ == 0) return Step::fail;
      --open_;
      return --depth_ == 0 ? Step::done : Step::next;  // libplist stops once the top closes
    }
    const bool container = name == "array" || name == "dict";
    if (!container) {
      constexpr std::string_view kValues[] = {"key", "string", "integer", "real", "true", "false", "data", "date"};
      if (std::find(std::begin(kValues), std::end(kValues), name) == std::end(kValues)) return Step::fail;
      if (!empty && !skipText(name)) return Step::fail;
      // A value at the top is the whole list.
      if (!rooted_) return Step::done;
      return Step::next;
    }
    // The top container is the parent of what follows even when empty; others only when not.
    const int level = rooted_ ? depth_ + 1 : 1;
    if (level > limit_) return Step::fail;
    deepest_ = std::max(deepest_, level);
    if (!rooted_ || !empty) depth_ = level;
    rooted_ = true;
    if (!empty) ++open_;
    return Step::next;
  }

  // A value's text with its comments and CDATA sections, then its closing tag.
  bool skipText(std::string_view name) {
    while (true) {
      pos_ = text_.find('<', pos_);
      if (pos_ == std::string_view::npos || ++pos_ >= text_.size()) return false;
      if (text_[pos_] == '/') break;
      if (text_[pos_] != '!' || ++pos_ >= text_.size() - 1) return false;
      if (text_.substr(pos_).starts_with("--")) {
        pos_ += 2;
        if (!skipPast("-->", false)) return false;
      } else if (text_[pos_] == '[' && text_.size() - pos_ > 9 && text_.substr(pos_ + 1).starts_with("CDATA[")) {
        pos_ += 7;
        if (!skipPast("]]>", false)) return false;
      } else {
        return false;
      }
    }
    ++pos_;
    if (text_.size() - pos_ <= name.size() || !text_.substr(pos_).starts_with(name)) return false;
    pos_ += name.size();
    skipWhitespace();
    return !atEnd() && text_[pos_++] == '>';
  }

  std::string_view text_;
  int limit_;
  std::size_t pos_ = 0;
  int depth_ = 0;    // of the container libplist adds to; 0 before the top one
  int deepest_ = 0;  // the deepest container so far
  int open_ = 0;     // tags libplist waits to see closed: plist, and arrays and dictionaries not empty
  bool rooted_ = false;
};

}  // namespace

std::optional<int> xmlPropertyListNesting(std::span<const std::uint8_t> bytes, int limit) {
  return Scanner(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), limit).nesting();
}

}  // namespace platform
