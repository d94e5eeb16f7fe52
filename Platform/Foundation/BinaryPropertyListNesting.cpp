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
// the nesting below an object is the same each time, so each object is walked once.
class Walk {
 public:
  Walk(const Objects& objects, std::size_t size, int limit)
      : objects_(objects), size_(size), limit_(limit), nesting_(objects.count(), kUnknown) {}

  std::optional<int> nesting() {
    const auto top = enter(objects_.top());
    if (!top || *top != kEntered) return top;
    while (true) {
      Container& container = path_.back();
      if (container.next == container.references) {
        const int done = container.deepest + 1;
        nesting_[container.object] = done;
        path_.pop_back();
        if (path_.empty()) return done;
        path_.back().deepest = std::max(path_.back().deepest, done);
        continue;
      }
      const auto child = objects_.referenceAt(container.contents, container.next++);
      if (!child) return std::nullopt;
      const auto entered = enter(*child);
      if (!entered) return std::nullopt;
      if (*entered != kEntered) container.deepest = std::max(container.deepest, *entered);
    }
  }

 private:
  static constexpr int kUnknown = -1, kOnPath = -2, kEntered = -3;

  struct Container {
    std::uint64_t object;
    std::uint64_t contents;
    std::uint64_t references;
    std::uint64_t next = 0;
    int deepest = 0;
  };

  // The nesting of a value or of a container walked before; kEntered for a container now on the
  // path; none when the walk cannot go on.
  std::optional<int> enter(std::uint64_t object) {
    if (object >= nesting_.size() || nesting_[object] == kOnPath) return std::nullopt;
    if (nesting_[object] != kUnknown) return nesting_[object];
    const auto offset = objects_.offsetOf(object);
    if (!offset) return std::nullopt;
    const auto marker = objects_.numberAt(*offset, 1);
    if (!marker) return std::nullopt;
    if (!isContainer(static_cast<std::uint8_t>(*marker >> 4))) return nesting_[object] = 0;
    if (path_.size() == static_cast<std::size_t>(limit_)) return std::nullopt;
    const auto header = objects_.headerAt(*offset);
    // A dictionary's keys come before its values, and libplist reads both.
    if (!header || header->count > size_) return std::nullopt;
    const std::uint64_t references = header->kind == Objects::kDictionary ? 2 * header->count : header->count;
    if (header->contents > size_ || references * objects_.referenceWidth() > size_ - header->contents) {
      return std::nullopt;
    }
    nesting_[object] = kOnPath;
    path_.push_back(Container{object, header->contents, references});
    return kEntered;
  }

  const Objects& objects_;
  std::size_t size_;
  int limit_;
  std::vector<int> nesting_;
  std::vector<Container> path_;
};

}  // namespace

std::optional<int> binaryPropertyListNesting(std::span<const std::uint8_t> bytes, int limit) {
  const auto objects = Objects::read(bytes);
  if (!objects) return std::nullopt;
  return Walk(*objects, bytes.size(), limit).nesting();
}

}  // namespace platform
