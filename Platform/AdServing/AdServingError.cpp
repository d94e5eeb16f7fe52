/*
 * Maps the SDK's numeric codes to descriptions through a table indexed by code, and builds errors
 * of the SDK's domain from them. Codes outside the table still make an error, with a generic text.
 */
#include "Platform/AdServing/AdServingError.h"

#include <array>

namespace platform::adserving {
namespace {
// Row n describes code n, so the reserved rows must stay: without row 6, code 7 would read the
// adapter text of code 8. The size must match the rows too, as a missing one would be a null
// pointer that errorDescription turns into a string.
constexpr std::array<const char*, 22> kDescriptions = {
    "Invalid request: the ad request or its ad unit ID is not valid.",
    "No fill: no ad was available for this request.",
    "Network error: the ad request could not reach the ad server.",
    "Server error: the ad server answered with an error.",
    "The operating system version is too low for this ad.",
    "Timeout: the ad request took too long.",
    "Reserved error code.",
    "Mediation data error: the mediation response was not valid.",
    "Mediation adapter error: a mediated network's adapter failed.",
    "Mediation no fill: no mediated network had an ad.",
    "Invalid ad size: the mediated network does not serve this size.",
    "Internal error.",
    "Invalid argument.",
    "Received an invalid response from the ad server.",
    "Reserved error code.",
    "Reserved error code.",
    "Reserved error code.",
    "Reserved error code.",
    "Reserved error code.",
    "Ad already used: this ad has already been shown.",
    "The application identifier is missing.",
    "Received an invalid ad string.",
};
}  // namespace

std::string errorDescription(long code) {
  // Negative codes are stopped before the cast would make them huge indexes; 21 is the last code
  // with a row.
  if (code < 0 || code >= static_cast<long>(kDescriptions.size())) return "Unknown error.";
  return kDescriptions[static_cast<std::size_t>(code)];
}

ErrorPtr makeError(long code, std::string description) {
  // An empty description counts as none given.
  if (description.empty()) description = errorDescription(code);
  return NSError::make(std::string(kErrorDomain), code, std::move(description));
}

}  // namespace platform::adserving
