#include "Kivo/Core/Backend/Internal/BackendOrigin.h"

#include <algorithm>
#include <cctype>

#include "Kivo/Values/Internal/KivoLogger.h"
#include "Platform/Net/URL.h"

namespace kivo::BackendOrigin {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool isLoopback(std::string_view host) {
  return host == "127.0.0.1" || host == "[::1]" || host == "::1" || equalsIgnoringCase(host, "localhost");
}

// The text as a log line may show it: user info (a name, often a password) masked. Everything up to
// the last "@" counts as user info, so a password holding "/", "?" or "#" is masked whole too.
std::string withoutUserInfo(std::string_view text) {
  const std::size_t schemeEnd = text.find("://");
  const std::size_t authority = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
  const std::size_t at = text.rfind('@');
  if (at == std::string_view::npos || at < authority) return std::string(text);
  return std::string(text.substr(0, authority)) + "***" + std::string(text.substr(at));
}

platform::ErrorPtr refusal(std::string reason) {
  return platform::NSError::make("com.kivo.origin", -1, std::move(reason));
}

}  // namespace

platform::Result<std::string> checkOverride(std::string_view text) {
  const auto url = platform::URL::fromString(text);
  const auto schemeEnd = text.find("://");
  if (!url || schemeEnd == std::string_view::npos) return refusal("not a URL");
  if (text.back() == '/') text.remove_suffix(1);
  // Anything after the authority would end up in front of "/api/v1"; user info is refused too.
  if (text.substr(schemeEnd + 3).find_first_of("/?#@\\") != std::string_view::npos) {
    return refusal("not an origin (scheme://host[:port])");
  }
  if (url->scheme() == "https") return std::string(text);
  if (url->scheme() == "http" && isLoopback(url->host())) return std::string(text);
  return refusal("https is required (http only for 127.0.0.1, ::1 or localhost)");
}

std::string select(KivoConfiguration::Environment environment, const platform::Bundle& bundle) {
  const char* compiledIn = environment == KivoConfiguration::Environment::development ? kDevelopment : kProduction;
  const auto value = bundle.object(kInfoPlistKey);
  if (!value) return compiledIn;
  const auto text = value->string();
  auto origin = text ? checkOverride(*text) : platform::Result<std::string>(refusal("not a text"));
  if (origin) return std::move(origin).value();
  // Read while the SDK is built, before a host can raise the level: kept until logging shows it.
  KivoLogger::logOrKeep(std::string("Ignoring ") + kInfoPlistKey + " \"" + withoutUserInfo(text.value_or("")) +
                            "\": " + origin.error()->localizedDescription(),
                        KivoLogLevel::error);
  return compiledIn;
}

}  // namespace kivo::BackendOrigin
