#pragma once

#include <memory>
#include <string>

#include "Platform/Foundation/Error.h"

namespace kivo {

// An ad-serving error as an ad-response-error event carries it: its code and its description.
class AdResError {
 public:
  virtual ~AdResError() = default;
  virtual long errorCode() const = 0;
  virtual std::string message() const = 0;
};

using AdResErrorPtr = std::shared_ptr<const AdResError>;

// Any platform error object, seen as an AdResError.
AdResErrorPtr makeAdResError(platform::ErrorPtr error);

}  // namespace kivo
