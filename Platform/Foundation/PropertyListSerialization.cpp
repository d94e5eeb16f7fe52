#include "Platform/Foundation/PropertyListSerialization.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "Platform/Foundation/BinaryPropertyListKeys.h"
#include "Platform/Foundation/BinaryPropertyListWriter.h"
#include "Platform/Foundation/CocoaError.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/PropertyListNesting.h"

namespace platform {
namespace {

struct NodeDeleter {
  void operator()(void* node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Text, bytes and the encoders' output are malloc'd by libplist.
struct MallocDeleter {
  void operator()(char* p) const { std::free(p); }
};
using Owned = std::unique_ptr<char, MallocDeleter>;

bool representable(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_STRING:
    case PLIST_UINT:
    case PLIST_REAL:
    case PLIST_BOOLEAN:
    case PLIST_DATA:
    case PLIST_ARRAY:
    case PLIST_DICT:
      return true;
    default:
      return false;
  }
}

// For a representable node.
PlistValue fromNode(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_STRING: {
      // Not plist_get_string_val, which asserts when the text holds a NUL byte (XML, UTF-16). Text
      // ends at its first NUL, where libplist's writer (C strings) would cut it anyway.
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return PlistValue(std::string(text ? text : ""));
    }
    case PLIST_UINT: {
      std::uint64_t bits = 0;
      plist_get_uint_val(node, &bits);
      return PlistValue(static_cast<std::int64_t>(bits));  // negative integers are stored two's complement
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      return PlistValue(real);
    }
    case PLIST_BOOLEAN: {
      std::uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      return PlistValue(flag != 0);
    }
    case PLIST_DATA: {
      // Read in place: plist_get_data_val would make one more copy of a large value.
      std::uint64_t length = 0;
      const auto* begin = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
      return PlistValue(begin ? Bytes(begin, begin + length) : Bytes());
    }
    case PLIST_ARRAY: {
      PlistArray array;
      const std::uint32_t size = plist_array_get_size(node);
      for (std::uint32_t i = 0; i < size; ++i) {
        plist_t item = plist_array_get_item(node, i);
        if (representable(item)) array.push_back(fromNode(item));
      }
      return PlistValue(std::move(array));
    }
    case PLIST_DICT: {
      PlistDictionary dictionary;
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      while (iterator) {
        char* rawKey = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &rawKey, &item);
        Owned key(rawKey);
        if (!item) break;
        if (representable(item)) dictionary.insert_or_assign(std::string(key ? key.get() : ""), fromNode(item));
      }
      std::free(iterator);
      return PlistValue(std::move(dictionary));
    }
    default:
      return PlistValue(std::string());
  }
}

plist_t toNode(const PlistDictionary& dictionary);

plist_t toNode(const PlistValue& value) {
  return value.visit([](const auto& v) -> plist_t {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<T, std::string>) {
      return plist_new_string(v.c_str());
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return plist_new_uint(static_cast<std::uint64_t>(v));
    } else if constexpr (std::is_same_v<T, double>) {
      return plist_new_real(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      return plist_new_bool(v ? 1 : 0);
    } else if constexpr (std::is_same_v<T, Bytes>) {
      return plist_new_data(reinterpret_cast<const char*>(v.data()), v.size());
    } else if constexpr (std::is_same_v<T, PlistArray>) {
      plist_t array = plist_new_array();
      for (const PlistValue& item : v) plist_array_append_item(array, toNode(item));
      return array;
    } else {
      return toNode(v);
    }
  });
}

plist_t toNode(const PlistDictionary& dictionary) {
  plist_t node = plist_new_dict();
  for (const auto& [key, item] : dictionary) plist_dict_set_item(node, key.c_str(), toNode(item));
  return node;
}

// The XML form, in libplist's own buffer; empty when it could not write the node.
struct XmlText {
  Owned text;
  std::uint32_t length = 0;

  std::span<const std::uint8_t> span() const { return {reinterpret_cast<const std::uint8_t*>(text.get()), length}; }
};

template <class Root>
XmlText writeXml(const Root& root) {
  const Node node(toNode(root));
  char* raw = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(node.get(), &raw, &length);
  return XmlText{Owned(raw), length};
}

ErrorPtr cannotWrite() {
  return NSError::make(kCocoaErrorDomain, CocoaErrorCode::propertyListWriteStream,
                       "The data couldn’t be written because it isn’t in the correct format.");
}

}  // namespace

Result<PlistValue> PropertyListSerialization::decode(std::span<const std::uint8_t> bytes) {
  auto corrupt = [] {
    return NSError::make(kCocoaErrorDomain, CocoaErrorCode::propertyListReadCorrupt,
                         "The data couldn’t be read because it isn’t in the correct format.");
  };
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return corrupt();
  if (binaryPropertyListHasKeyWithNul(bytes)) return corrupt();
  // libplist and fromNode recurse once per level; so does freeing what libplist read of a cut file.
  if (!propertyListNesting(bytes, kMaxPropertyListNesting)) return corrupt();
  plist_t raw = nullptr;
  plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &raw);
  Node root(raw);
  if (!root) return corrupt();
  if (!representable(root.get())) return corrupt();
  return fromNode(root.get());
}

Result<Bytes> PropertyListSerialization::encode(const PlistValue& value, PropertyListFormat format) {
  if (format == PropertyListFormat::binary) {
    std::optional<Bytes> bytes = writeBinaryPropertyList(value);
    if (!bytes) return cannotWrite();
    return std::move(*bytes);
  }
  const XmlText xml = writeXml(value);
  if (!xml.text) return cannotWrite();
  return Bytes(xml.span().begin(), xml.span().end());
}

PlistDictionary PropertyListSerialization::readDictionary(const std::filesystem::path& path) {
  Result<Bytes> bytes = FileManager::contents(path);
  if (!bytes) return {};
  Result<PlistValue> plist = decode(*bytes);
  if (!plist) return {};
  return std::move(plist).value().take<PlistDictionary>().value_or(PlistDictionary{});
}

Result<void> PropertyListSerialization::writeAtomically(const PlistDictionary& dictionary, PropertyListFormat format,
                                                        const std::filesystem::path& path) {
  if (format == PropertyListFormat::binary) {
    bool unwritable = false;  // a text that is not UTF-8, rather than the file
    Result<void> written = FileManager::writeAtomically(path, [&](const ByteSink& file) {
      bool fileFailed = false;
      const bool done = writeBinaryPropertyList(dictionary, [&](std::span<const std::uint8_t> piece) {
        fileFailed = !file(piece);
        return !fileFailed;
      });
      unwritable = !done && !fileFailed;
      return done;
    });
    if (unwritable) return cannotWrite();
    return written;
  }
  const XmlText xml = writeXml(dictionary);
  if (!xml.text) return cannotWrite();
  return FileManager::writeAtomically(path, xml.span());
}

}  // namespace platform
