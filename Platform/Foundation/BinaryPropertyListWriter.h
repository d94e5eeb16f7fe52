#pragma once

#include <optional>

#include "Platform/Base/ByteSink.h"
#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/PlistValue.h"

namespace platform {

// Apple's binary property-list form ("bplist00") in one buffer, each object written once in the
// order met (equal objects are not shared, which the form allows). Text is ASCII, or UTF-16 when it
// holds anything else. Written here rather than through libplist, whose node tree and output buffer
// cost two more copies of every value: the user defaults, which hold the event backlog, are rewritten
// whole on every change. Nothing when a text is not UTF-8.
std::optional<Bytes> writeBinaryPropertyList(const PlistValue& root);
std::optional<Bytes> writeBinaryPropertyList(const PlistDictionary& root);
// The same bytes handed to `sink` in pieces, large texts and data straight from the values, so that
// no buffer of the whole is made; false when a text is not UTF-8 or the sink refused a piece.
bool writeBinaryPropertyList(const PlistDictionary& root, const ByteSink& sink);

}  // namespace platform
