/*
 * An error value for JSON that does not decode: its kind, the path to the place and a description.
 * The kind alone settles the numeric code, and the text joins all three.
 */
#include "Platform/Json/DecodingError.h"

#include <utility>

namespace platform {

DecodingError::DecodingError(Kind kind, CodingPath codingPath, std::string debugDescription)
    : kind_(kind), codingPath_(std::move(codingPath)), debugDescription_(std::move(debugDescription)) {}

ErrorPtr DecodingError::make(Kind kind, CodingPath codingPath, std::string debugDescription) {
  return std::make_shared<DecodingError>(kind, std::move(codingPath), std::move(debugDescription));
}

long DecodingError::errorCode() const {
  // Four kinds share two codes, so the code alone cannot tell a missing key from a missing value;
  // the text can, as it starts with the kind's name.
  switch (kind_) {
    case Kind::keyNotFound:
    case Kind::valueNotFound:
      return kValueNotFoundCode;
    case Kind::typeMismatch:
    case Kind::dataCorrupted:
      return kCorruptCode;
  }
  return kCorruptCode;
}

std::string DecodingError::localizedDescription() const {
  std::string text = std::string(kindName(kind_)) + ": " + debugDescription_;
  // At the top level the path is empty and the suffix is left out.
  if (!codingPath_.empty()) text += " (coding path: " + describe(codingPath_) + ")";
  return text;
}

std::string_view kindName(DecodingError::Kind kind) {
  switch (kind) {
    case DecodingError::Kind::keyNotFound:
      return "keyNotFound";
    case DecodingError::Kind::valueNotFound:
      return "valueNotFound";
    case DecodingError::Kind::typeMismatch:
      return "typeMismatch";
    case DecodingError::Kind::dataCorrupted:
      return "dataCorrupted";
  }
  return "dataCorrupted";
}

}  // namespace platform
