#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/RawValue.h"

namespace kivo {

class KivoError;
using KivoErrorPtr = std::shared_ptr<const KivoError>;

struct KivoErrorInternal;

// The SDK's one public error. It is a platform error too, so it travels wherever any error does:
// its domain is kDomain, its integer code the raw value of its Code, its description the message.
class KivoError : public platform::Error {
 public:
  enum class Code : int {
    unspecified = -1,
    notInitialized = -2,
    initializationFailed = -3,
    noFill = 204,
    adLoadFailed = -5001,
    invalidAdUnitIdentifier = -5603,
    networkError = -1000,
    networkTimeout = -1001,
    noNetwork = -1009,
    fullscreenAdAlreadyShowing = -23,
    fullscreenAdNotReady = -24,
    fullscreenAdInvalidViewController = -25,
    fullscreenAdAlreadyLoading = -26,
    fullscreenAdLoadWhileShowing = -27,
  };

  static constexpr std::string_view kDomain = "com.kivo.error";

  KivoError(Code code, std::string message);
  static KivoErrorPtr make(Code code, std::string message);

  // Shared instances: every call returns the same object.
  static const KivoErrorPtr& unspecified();           // "Unspecified error"
  static const KivoErrorPtr& initializationFailed();  // "Initialization failed"

  Code code() const { return code_; }
  const std::string& message() const { return message_; }
  // The code's case name, a comma, a blank and the message: "initializationFailed, Initialization failed".
  std::string debugDescription() const;

  std::string domain() const override;
  // As any error: the raw value of the code.
  long errorCode() const override;
  std::string localizedDescription() const override;

 private:
  friend struct KivoErrorInternal;

  Code code_;
  std::string message_;
  // Kept for the mediated network's own error and the request's latency; nothing sets them yet.
  long mediatedNetworkErrorCode_ = 0;
  std::string mediatedNetworkErrorMessage_;
  double requestLatency_ = 0;
};

using platform::fromRawValue;
using platform::rawValue;

// The case name as the code table writes it, such as "noFill".
std::string_view caseName(KivoError::Code code);

}  // namespace kivo

template <>
struct platform::RawValueTable<kivo::KivoError::Code> {
  using C = kivo::KivoError::Code;
  static constexpr std::string_view typeName = "KivoError.Code";
  static constexpr std::array<std::pair<C, int>, 14> cases = {{
      {C::unspecified, -1},
      {C::notInitialized, -2},
      {C::initializationFailed, -3},
      {C::noFill, 204},
      {C::adLoadFailed, -5001},
      {C::invalidAdUnitIdentifier, -5603},
      {C::networkError, -1000},
      {C::networkTimeout, -1001},
      {C::noNetwork, -1009},
      {C::fullscreenAdAlreadyShowing, -23},
      {C::fullscreenAdNotReady, -24},
      {C::fullscreenAdInvalidViewController, -25},
      {C::fullscreenAdAlreadyLoading, -26},
      {C::fullscreenAdLoadWhileShowing, -27},
  }};
};
