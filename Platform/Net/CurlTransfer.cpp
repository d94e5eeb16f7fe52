#include "Platform/Net/CurlTransfer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Net/CurlErrorMapping.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"

namespace platform::detail {
namespace {
constexpr int kMaxRedirects = 16;

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

struct Reply {
  Bytes body;
  HTTPHeaders headers;
  bool tooLong = false;  // the body passed kMaximumReplyBodySize
};

// One request of the redirect chain.
struct Hop {
  URL url;
  std::string method;
  const Bytes* body;  // null: none
  const curl_slist* headers;
};

const std::string& userAgent() {
  static const std::string text =
      std::string("KivoPlatform/1.0 libcurl/") + curl_version_info(CURLVERSION_NOW)->version;
  return text;
}

// A field that would end its line early or smuggle another field in.
bool isSafeHeader(std::string_view name, std::string_view value) {
  if (name.empty() || name.find_first_of(std::string_view(":; \t\r\n\0", 7)) != std::string_view::npos) return false;
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// curl's header list for the fields; credentials stay behind when a redirect leaves the origin.
std::optional<HeaderList> headerList(const HTTPHeaders& fields, bool withCredentials) {
  HeaderList list(nullptr, curl_slist_free_all);
  auto append = [&list](const std::string& line) {
    curl_slist* appended = curl_slist_append(list.get(), line.c_str());
    if (!appended) return false;
    list.release();  // `appended` is the same list, grown
    list.reset(appended);
    return true;
  };
  bool expect = false;
  for (const auto& [name, value] : fields.fields()) {
    if (!withCredentials && (HTTPHeaders::sameName(name, "Authorization") || HTTPHeaders::sameName(name, "Cookie")))
      continue;
    expect = expect || HTTPHeaders::sameName(name, "Expect");
    // "Name;" is curl's spelling of a field with an empty value ("Name:" would remove it).
    if (!append(value.empty() ? name + ";" : name + ": " + value)) return std::nullopt;
  }
  // No "Expect: 100-continue" round trip before a body.
  if (!expect && !append("Expect:")) return std::nullopt;
  return list;
}

bool sameOrigin(const URL& a, const URL& b) {
  return a.scheme() == b.scheme() && HTTPHeaders::sameName(a.host(), b.host()) && a.port() == b.port();
}

// curl hands over the body decoded, so an inflating reply counts at its inflated size.
size_t onBody(char* data, size_t size, size_t count, void* context) {
  auto* reply = static_cast<Reply*>(context);
  if (size * count > kMaximumReplyBodySize - reply->body.size()) {
    reply->tooLong = true;
    return 0;  // curl stops with a write error
  }
  try {
    reply->body.insert(reply->body.end(), data, data + size * count);
    return size * count;
  } catch (...) {
    return 0;  // curl stops with a write error
  }
}

size_t onHeaderLine(char* data, size_t size, size_t count, void* context) {
  auto* reply = static_cast<Reply*>(context);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  try {
    if (line.starts_with("HTTP/")) {
      reply->headers = HTTPHeaders();  // the final reply after an interim 1xx
      return size * count;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0 || line.front() == ' ' || line.front() == '\t') {
      return size * count;
    }
    std::string_view value = line.substr(colon + 1);
    const auto first = value.find_first_not_of(" \t");
    value = first == std::string_view::npos ? std::string_view() : value.substr(first);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    reply->headers.addValue(value, line.substr(0, colon));
    return size * count;
  } catch (...) {
    return 0;
  }
}

// Adds the configured certificates to the connection's trust store next to the system's roots.
CURLcode addTrustedCertificates(CURL*, void* sslContext, void* caFile) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
  const auto* path = static_cast<const std::string*>(caFile);
  if (!store || X509_STORE_load_file(store, path->c_str()) != 1) {
    ERR_clear_error();
    return CURLE_SSL_CACERT_BADFILE;
  }
  return CURLE_OK;
}

// The platform counts its time-out while the transfer is idle; here it bounds each request of
// the chain from start to end, which is the same for the small replies this client carries.
long timeoutMilliseconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) seconds = kDefaultRequestTimeoutInterval;
  return std::max(1L, std::lround(std::min(seconds, 1e9) * 1000));
}

// Options are set in one pass; the first failure is what the transfer reports.
class Options {
 public:
  explicit Options(CURL* handle) : handle_(handle) {}
  template <class T>
  void set(CURLoption option, T value) {
    if (result_ == CURLE_OK) result_ = curl_easy_setopt(handle_, option, value);
  }
  CURLcode result() const { return result_; }

 private:
  CURL* handle_;
  CURLcode result_ = CURLE_OK;
};

CURLcode performHop(CURL* handle, const Hop& hop, long timeout, std::string* caFile, Reply& reply) {
  Options options(handle);
  options.set(CURLOPT_URL, hop.url.absoluteString().c_str());
  options.set(CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are ours to follow: curl would follow any 3xx with a Location, a 304 too.
  options.set(CURLOPT_FOLLOWLOCATION, 0L);
  options.set(CURLOPT_NOSIGNAL, 1L);
  options.set(CURLOPT_SSL_VERIFYPEER, 1L);
  options.set(CURLOPT_SSL_VERIFYHOST, 2L);
  options.set(CURLOPT_TIMEOUT_MS, timeout);
  options.set(CURLOPT_CONNECTTIMEOUT_MS, timeout);
  options.set(CURLOPT_USERAGENT, userAgent().c_str());
  options.set(CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
  // A declared length over the limit fails before the body is read.
  options.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaximumReplyBodySize));
  options.set(CURLOPT_HTTPHEADER, hop.headers);
  options.set(CURLOPT_WRITEFUNCTION, &onBody);
  options.set(CURLOPT_WRITEDATA, static_cast<void*>(&reply));
  options.set(CURLOPT_HEADERFUNCTION, &onHeaderLine);
  options.set(CURLOPT_HEADERDATA, static_cast<void*>(&reply));
  if (caFile) {
    options.set(CURLOPT_SSL_CTX_FUNCTION, &addTrustedCertificates);
    options.set(CURLOPT_SSL_CTX_DATA, static_cast<void*>(caFile));
  }
  if (hop.body || hop.method == "POST") {
    static const char kEmpty[] = "";
    options.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(hop.body ? hop.body->size() : 0));
    options.set(CURLOPT_POSTFIELDS,
                hop.body && !hop.body->empty() ? reinterpret_cast<const char*>(hop.body->data()) : kEmpty);
    if (hop.method != "POST") options.set(CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  } else if (hop.method == "HEAD") {
    options.set(CURLOPT_NOBODY, 1L);
  } else if (hop.method != "GET") {
    options.set(CURLOPT_CUSTOMREQUEST, hop.method.c_str());
  }
  if (options.result() != CURLE_OK) return options.result();
  return curl_easy_perform(handle);
}

// Never from https to http: the request's headers and body would cross the network in clear text.
bool mayFollow(const URLRequest& request, const URL& from, const URL& to) {
  if (from.scheme() == "https" && to.scheme() != "https") return false;
  return request.followsRedirectsToOtherOrigins || sameOrigin(to, request.url);
}

bool isFollowedRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The next request of the chain, as browsers and the platform make it: 303 turns every method but
// HEAD into a GET, 301 and 302 turn a POST into a GET; 307 and 308 repeat the request.
void redirect(Hop& hop, URL target, long status) {
  if ((status == 303 && hop.method != "HEAD") || ((status == 301 || status == 302) && hop.method == "POST")) {
    hop.method = "GET";
    hop.body = nullptr;
  }
  hop.url = std::move(target);
}
}  // namespace

Result<DataResponse> performTransfer(CURL* handle, const URLRequest& request,
                                     const URLSessionConfiguration& configuration) {
  for (const auto& [name, value] : request.allHTTPHeaderFields.fields()) {
    // Refused rather than sent: the request as given cannot be made.
    if (!isSafeHeader(name, value)) return makeURLError(kNSURLErrorBadURL, request.url.host());
  }
  auto headers = headerList(request.allHTTPHeaderFields, true);
  if (!headers) return makeURLError(kNSURLErrorUnknown, request.url.host());
  std::optional<HeaderList> crossOriginHeaders;

  std::string caFile = configuration.additionalCAFile.value_or("");
  const long timeout = timeoutMilliseconds(request.timeoutInterval);
  Hop hop{request.url, request.httpMethod, request.httpBody ? &*request.httpBody : nullptr, headers->get()};
  for (int redirects = 0;; ++redirects) {
    Reply reply;
    const CURLcode result = performHop(handle, hop, timeout, configuration.additionalCAFile ? &caFile : nullptr, reply);
    if (reply.tooLong) return makeURLError(kNSURLErrorDataLengthExceedsMaximum, hop.url.host());
    if (result != CURLE_OK) {
      long osErrno = 0;
      curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osErrno);
      return urlErrorFromCurl(result, osErrno, hop.url.host());
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    char* location = nullptr;
    curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
    std::optional<URL> target = location ? URL::fromString(location) : std::nullopt;
    if (!isFollowedRedirect(status) || !target || !mayFollow(request, hop.url, *target)) {
      auto response = std::make_shared<HTTPURLResponse>(hop.url, static_cast<int>(status), std::move(reply.headers));
      return DataResponse{std::move(reply.body), std::move(response)};
    }
    if (redirects == kMaxRedirects) return makeURLError(kNSURLErrorHTTPTooManyRedirects, hop.url.host());

    redirect(hop, std::move(*target), status);
    if (!sameOrigin(hop.url, request.url)) {
      if (!crossOriginHeaders) {
        crossOriginHeaders = headerList(request.allHTTPHeaderFields, false);
        if (!crossOriginHeaders) return makeURLError(kNSURLErrorUnknown, hop.url.host());
      }
      hop.headers = crossOriginHeaders->get();
    } else {
      hop.headers = headers->get();
    }
    curl_easy_reset(handle);  // the next hop sets every option anew; connections stay
  }
}

}  // namespace platform::detail
