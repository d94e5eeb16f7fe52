#include "Platform/Net/URL.h"

#include <curl/curl.h>

#include <memory>

#include "Platform/Net/CurlGlobal.h"

namespace platform {
namespace {
using UrlHandle = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

std::optional<std::string> part(CURLU* handle, CURLUPart which, unsigned flags = 0) {
  char* value = nullptr;
  if (curl_url_get(handle, which, &value, flags) != CURLUE_OK) return std::nullopt;
  std::string text(value);
  curl_free(value);
  return text;
}
}  // namespace

std::optional<URL> URL::fromString(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  detail::ensureCurlInitialized();
  UrlHandle handle(curl_url(), curl_url_cleanup);
  if (!handle) return std::nullopt;
  std::string owned(text);
  // Any scheme parses, as on the platform; the session refuses what it cannot load.
  if (curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  auto scheme = part(handle.get(), CURLUPART_SCHEME);
  auto host = part(handle.get(), CURLUPART_HOST);
  // Schemes curl does not know have no default port: 0.
  auto port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || host->empty()) return std::nullopt;
  return URL(std::move(owned), std::move(*scheme), std::move(*host), port ? std::stoi(*port) : 0);
}

}  // namespace platform
