/*
 * Implements the public error: its construction, two shared instances, its texts and the
 * translation of URL-loading errors. An error holds a code and a message; the platform-error
 * overrides derive the integer code from the first and return the second as the description.
 * Errors are handed out as pointers to const, so one instance can be shared by many receivers.
 */
#include "Kivo/Values/KivoError.h"

#include <array>
#include <utility>

#include "Kivo/Values/Internal/KivoErrorInternal.h"

namespace kivo {
namespace {

struct CodeName {
  KivoError::Code code;
  std::string_view name;
};

using C = KivoError::Code;
// A code added to the enum needs a row here and in the raw-value table; without one here its name
// reads "unspecified".
constexpr std::array<CodeName, 14> kCodeNames{{
    {C::unspecified, "unspecified"},
    {C::notInitialized, "notInitialized"},
    {C::initializationFailed, "initializationFailed"},
    {C::noFill, "noFill"},
    {C::adLoadFailed, "adLoadFailed"},
    {C::invalidAdUnitIdentifier, "invalidAdUnitIdentifier"},
    {C::networkError, "networkError"},
    {C::networkTimeout, "networkTimeout"},
    {C::noNetwork, "noNetwork"},
    {C::fullscreenAdAlreadyShowing, "fullscreenAdAlreadyShowing"},
    {C::fullscreenAdNotReady, "fullscreenAdNotReady"},
    {C::fullscreenAdInvalidViewController, "fullscreenAdInvalidViewController"},
    {C::fullscreenAdAlreadyLoading, "fullscreenAdAlreadyLoading"},
    {C::fullscreenAdLoadWhileShowing, "fullscreenAdLoadWhileShowing"},
}};

constexpr long kNotConnectedToInternet = -1009;
constexpr long kTimedOut = -1001;

}  // namespace

std::string_view caseName(KivoError::Code code) {
  for (const CodeName& entry : kCodeNames) {
    if (entry.code == code) return entry.name;
  }
  return "unspecified";
}

KivoError::KivoError(Code code, std::string message) : code_(code), message_(std::move(message)) {}

KivoErrorPtr KivoError::make(Code code, std::string message) {
  // make_shared constructs the object from outside the class, which is why the constructor has to
  // be public.
  return std::make_shared<const KivoError>(code, std::move(message));
}

// Made on first use and never freed, like every process-wide object of the SDK.
const KivoErrorPtr& KivoError::unspecified() {
  // The pointer itself is leaked too, so the returned reference stays valid even while other
  // statics are destroyed at exit.
  static const KivoErrorPtr* shared = new KivoErrorPtr(make(Code::unspecified, "Unspecified error"));
  return *shared;
}

const KivoErrorPtr& KivoError::initializationFailed() {
  static const KivoErrorPtr* shared = new KivoErrorPtr(make(Code::initializationFailed, "Initialization failed"));
  return *shared;
}

std::string KivoError::debugDescription() const {
  std::string text(caseName(code_));
  return text.append(", ").append(message_);
}

std::string KivoError::domain() const { return std::string(kDomain); }

long KivoError::errorCode() const { return rawValue(code_); }

std::string KivoError::localizedDescription() const { return message_; }

KivoErrorPtr KivoErrorInternal::fromURLError(const platform::Error& error) {
  KivoError::Code code = KivoError::Code::networkError;
  // Only the number is compared, not the domain, so callers must pass a URL-loading error. For
  // example, -1001 becomes networkTimeout, while -1003 matches neither test and stays
  // networkError.
  if (error.errorCode() == kNotConnectedToInternet) code = KivoError::Code::noNetwork;
  if (error.errorCode() == kTimedOut) code = KivoError::Code::networkTimeout;
  return KivoError::make(code, error.localizedDescription());
}

}  // namespace kivo
