#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "Platform/Base/Bytes.h"
#include "Platform/Foundation/Result.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLResponse.h"
#include "Platform/Net/URLSessionConfiguration.h"

namespace platform {

namespace detail {
class CurlHandlePool;
}

// The longest reply body a session reads: 64 MiB, far above anything this client carries (an app
// info of 100 000 ad units is some 12 MB), and low enough that a runaway or inflating reply cannot
// take the process's memory.
inline constexpr std::size_t kMaximumReplyBodySize = std::size_t{64} << 20;

// The body and response of a transfer that got a reply, whatever its status code.
struct DataResponse {
  Bytes data;
  URLResponsePtr response;
};

// An HTTP(S) client over libcurl. Safe for concurrent use: each transfer runs on its own curl
// handle, and finished handles keep their connections for later transfers of the same session.
// Redirects (301, 302, 303, 307, 308) are followed, except from https to http and, when the request
// says so, to another origin: such a redirect reply, like any other reply (304 included), is
// returned as it came. Failures are URL-loading errors (URLError.h); a header field holding a line break or a
// NUL is refused as kNSURLErrorBadURL rather than sent. A reply body longer than kMaximumReplyBodySize,
// counted after any content encoding is undone, fails as kNSURLErrorDataLengthExceedsMaximum as soon as
// it passes the limit.
class URLSession : public std::enable_shared_from_this<URLSession> {
 public:
  using Completion = std::function<void(Result<DataResponse>)>;

  // The process-wide session, made on first use and never freed.
  static std::shared_ptr<URLSession> shared();
  // Sets the shared session's configuration; only before its first use (false after).
  static bool configureShared(URLSessionConfiguration configuration);
  static std::shared_ptr<URLSession> make(URLSessionConfiguration configuration = {});

  ~URLSession();
  URLSession(const URLSession&) = delete;
  URLSession& operator=(const URLSession&) = delete;

  const URLSessionConfiguration& configuration() const { return configuration_; }

  // Runs the transfer on the background pool and calls `completion` there, exactly once.
  void send(URLRequest request, Completion completion);
  // The same transfer on the calling thread.
  Result<DataResponse> sendSynchronously(const URLRequest& request);

 private:
  explicit URLSession(URLSessionConfiguration configuration);
  Result<DataResponse> transfer(const URLRequest& request);

  URLSessionConfiguration configuration_;
  std::unique_ptr<detail::CurlHandlePool> handles_;
};

}  // namespace platform
