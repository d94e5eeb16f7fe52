#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Kivo/Core/RawValue.h"
#include "Platform/Foundation/Error.h"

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

constexpr int rawValue(KivoError::Code code) { return static_cast<int>(code); }

template <>
struct RawValueOf<KivoError::Code> {
  using Type = int;
};
template <>
std::optional<KivoError::Code> fromRawValue<KivoError::Code>(int raw);

// The case name as the code table writes it, such as "noFill".
std::string_view caseName(KivoError::Code code);

}  // namespace kivo
