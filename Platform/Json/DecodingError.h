#pragma once

#include <string>
#include <string_view>

#include "Platform/Foundation/Error.h"
#include "Platform/Json/CodingPath.h"

namespace platform {

// Why a JSON document could not be read as the record asked for. Bridges to the Cocoa domain as
// keyed decoding errors do: 4865 for a missing value, 4864 for a corrupt one.
class DecodingError final : public Error {
 public:
  enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

  static constexpr long kValueNotFoundCode = 4865;
  static constexpr long kCorruptCode = 4864;

  DecodingError(Kind kind, CodingPath codingPath, std::string debugDescription);
  static ErrorPtr make(Kind kind, CodingPath codingPath, std::string debugDescription);

  Kind kind() const { return kind_; }
  const CodingPath& codingPath() const { return codingPath_; }
  const std::string& debugDescription() const { return debugDescription_; }

  std::string domain() const override { return "NSCocoaErrorDomain"; }
  long errorCode() const override;
  // "keyNotFound: No value associated with key "storeId"." followed by the coding path when the
  // problem is below the top level.
  std::string localizedDescription() const override;

 private:
  Kind kind_;
  CodingPath codingPath_;
  std::string debugDescription_;
};

std::string_view kindName(DecodingError::Kind kind);

}  // namespace platform
