/*
 * Holds the error for a value that JSON cannot carry and renders it as a single line of text.
 */
#include "Platform/Json/EncodingError.h"

#include <utility>

namespace platform {

EncodingError::EncodingError(CodingPath codingPath, std::string debugDescription)
    : codingPath_(std::move(codingPath)), debugDescription_(std::move(debugDescription)) {}

ErrorPtr EncodingError::make(CodingPath codingPath, std::string debugDescription) {
  return std::make_shared<EncodingError>(std::move(codingPath), std::move(debugDescription));
}

std::string EncodingError::localizedDescription() const {
  std::string text = "invalidValue: " + debugDescription_;
  // An empty path adds nothing, so a top-level failure reads as the prefix and description alone.
  if (!codingPath_.empty()) text += " (coding path: " + describe(codingPath_) + ")";
  return text;
}

}  // namespace platform
