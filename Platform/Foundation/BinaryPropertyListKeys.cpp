#include "Platform/Foundation/BinaryPropertyListKeys.h"

#include <vector>

#include "Platform/Foundation/BinaryPropertyListObjects.h"

namespace platform {
namespace {

using Objects = BinaryPropertyListObjects;

bool utf16HoldsNul(const Objects& objects, const Objects::Header& text) {
  for (std::uint64_t i = 0; i < text.count; ++i) {
    const auto unit = objects.numberAt(text.contents + 2 * i, 2);
    if (!unit) return false;
    if (*unit == 0) return true;
  }
  return false;
}

}  // namespace

bool binaryPropertyListHasKeyWithNul(std::span<const std::uint8_t> bytes) {
  const auto objects = Objects::read(bytes);
  if (!objects) return false;

  // Objects may be shared: each dictionary and each key is looked at once.
  std::vector<bool> dictionarySeen(bytes.size()), keySeen(bytes.size());
  for (std::uint64_t object = 0; object < objects->count(); ++object) {
    const auto offset = objects->offsetOf(object);
    if (!offset || *offset >= bytes.size() || dictionarySeen[*offset]) continue;
    dictionarySeen[*offset] = true;
    const auto dictionary = objects->headerAt(*offset);
    if (!dictionary || dictionary->kind != Objects::kDictionary) continue;
    for (std::uint64_t i = 0; i < dictionary->count && i < bytes.size(); ++i) {
      const auto key = objects->referenceAt(dictionary->contents, i);
      if (!key) break;
      const auto keyOffset = objects->offsetOf(*key);
      if (!keyOffset || *keyOffset >= bytes.size() || keySeen[*keyOffset]) continue;
      keySeen[*keyOffset] = true;
      const auto text = objects->headerAt(*keyOffset);
      if (text && text->kind == Objects::kUtf16Text && utf16HoldsNul(*objects, *text)) return true;
    }
  }
  return false;
}

}  // namespace platform
