#include "Platform/Foundation/BinaryPropertyListNesting.h"

#include <algorithm>
#include <vector>

#include "Platform/Foundation/BinaryPropertyListObjects.h"

namespace platform {
namespace {

using Objects = BinaryPropertyListObjects;

bool isContainer(std::uint8_t kind) {
  return kind == Objects::kArray || kind == Objects::kSet || kind == Objects::kDictionary;
}

// A depth-first walk with a stack of its own. libplist reads a shared object once per reference;
// what lies below an object is the same each time, so each object is walked once.
class Walk {
 public:
  Walk(const Objects& objects, std::size_t size, int limit)
      : objects_(objects), size_(size), limit_(limit), walked_(objects.count()) {}

  std::optional<int> nesting() {
    if (!visit(objects_.top())) return std::nullopt;
    while (!path_.empty()) {
      Container& container = path_.back();
      if (container.next == container.references) {
        finish();
        continue;
      }
      const auto child = objects_.referenceAt(container.contents, container.next++);
      if (!child || !visit(*child)) return std::nullopt;
    }
    // Unshared, every value but the top one takes a reference of a byte or more: many more values
    // than bytes come from containers shared over and over, which libplist would copy out in full.
    if (last_.values > size_) return std::nullopt;
    return last_.nesting;
  }

 private:
  // What a reference to an object brings: the arrays and dictionaries nested in it (0 for a single
  // value) and the values libplist builds for it, counted up to one past the file's size.
  struct Below {
    int nesting = 0;
    std::uint64_t values = 1;
  };
  enum class State { unknown, onPath, walked };
  struct Walked {
    State state = State::unknown;
    Below below;
  };
  struct Container {
    std::uint64_t object;
    std::uint64_t contents;
    std::uint64_t references;
    std::uint64_t next = 0;
    Below below{};  // the container itself and its items so far
  };

  // Counts `object` in the container on top of the path, or puts it on the path when it is a
  // container not walked before. False when the walk cannot go on.
  bool visit(std::uint64_t object) {
    if (object >= walked_.size() || walked_[object].state == State::onPath) return false;
    if (walked_[object].state == State::unknown) {
      const auto container = open(object);
      if (!container) return false;
      if (*container) return true;
      walked_[object] = Walked{State::walked, Below{}};
    }
    reached(walked_[object].below);
    return true;
  }

  // Puts `object` on the path when it is a container (true), or tells it is a single value (false);
  // none when it cannot be read or would nest too deep.
  std::optional<bool> open(std::uint64_t object) {
    const auto offset = objects_.offsetOf(object);
    if (!offset) return std::nullopt;
    const auto marker = objects_.numberAt(*offset, 1);
    if (!marker) return std::nullopt;
    if (!isContainer(static_cast<std::uint8_t>(*marker >> 4))) return false;
    if (path_.size() == static_cast<std::size_t>(limit_)) return std::nullopt;
    const auto header = objects_.headerAt(*offset);
    // A dictionary's keys come before its values, and libplist reads both.
    if (!header || header->count > size_) return std::nullopt;
    const std::uint64_t references = header->kind == Objects::kDictionary ? 2 * header->count : header->count;
    if (header->contents > size_ || references * objects_.referenceWidth() > size_ - header->contents) {
      return std::nullopt;
    }
    walked_[object].state = State::onPath;
    path_.push_back(Container{object, header->contents, references});
    return true;
  }

  // The container on top of the path has no more items.
  void finish() {
    const Container& container = path_.back();
    const Below below{container.below.nesting + 1, container.below.values};
    walked_[container.object] = Walked{State::walked, below};
    path_.pop_back();
    reached(below);
  }

  // A value or a finished container: counted in the container it is in, if any.
  void reached(const Below& below) {
    last_ = below;
    if (path_.empty()) return;
    Below& into = path_.back().below;
    into.nesting = std::max(into.nesting, below.nesting);
    into.values = std::min(into.values + below.values, size_ + 1);
  }

  const Objects& objects_;
  std::uint64_t size_;
  int limit_;
  std::vector<Walked> walked_;
  std::vector<Container> path_;
  Below last_;
};

}  // namespace

std::optional<int> binaryPropertyListNesting(std::span<const std::uint8_t> bytes, int limit) {
  const auto objects = Objects::read(bytes);
  if (!objects) return std::nullopt;
  return Walk(*objects, bytes.size(), limit).nesting();
}

}  // namespace platform
