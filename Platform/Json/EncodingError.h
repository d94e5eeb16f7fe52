#pragma once

#include <string>

#include "Platform/Foundation/Error.h"
#include "Platform/Json/CodingPath.h"

namespace platform {

// A value that JSON cannot carry (a non-finite number, text that is not UTF-8). The whole encoding
// fails; nothing partial is produced. Cocoa domain, code 4866 (invalid value).
class EncodingError final : public Error {
 public:
  static constexpr long kInvalidValueCode = 4866;

  EncodingError(CodingPath codingPath, std::string debugDescription);
  static ErrorPtr make(CodingPath codingPath, std::string debugDescription);

  const CodingPath& codingPath() const { return codingPath_; }
  const std::string& debugDescription() const { return debugDescription_; }

  std::string domain() const override { return "NSCocoaErrorDomain"; }
  long errorCode() const override { return kInvalidValueCode; }
  // "invalidValue: Unable to encode Double.nan directly in JSON." plus the coding path, if any.
  std::string localizedDescription() const override;

 private:
  CodingPath codingPath_;
  std::string debugDescription_;
};

}  // namespace platform
