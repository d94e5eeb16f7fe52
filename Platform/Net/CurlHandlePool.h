#pragma once

#include <curl/curl.h>

#include <array>
#include <mutex>
#include <vector>

namespace platform::detail {

// The curl handles of one session. All of them share one DNS cache and one TLS session cache
// through a share handle. Connections are not put in the share: libcurl does not support a
// shared connection cache across concurrent threads. Instead each easy handle keeps its own
// connections and goes back to an idle list after its transfer, so the next transfer reuses them.
class CurlHandlePool {
 public:
  CurlHandlePool();
  ~CurlHandlePool();
  CurlHandlePool(const CurlHandlePool&) = delete;
  CurlHandlePool& operator=(const CurlHandlePool&) = delete;

  // A handle with default options, attached to the share; null when curl cannot make one.
  CURL* acquire();
  void release(CURL* handle);

 private:
  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* pool);
  static void unlock(CURL*, curl_lock_data data, void* pool);

  CURLSH* share_;
  std::array<std::mutex, CURL_LOCK_DATA_LAST> shareLocks_;
  std::mutex idleMutex_;
  std::vector<CURL*> idle_;
};

}  // namespace platform::detail
