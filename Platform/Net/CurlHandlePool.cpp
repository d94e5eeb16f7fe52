/*
 * Lends curl easy handles to transfers and takes them back with their connections open. acquire
 * pops an idle handle or makes one, and release stores it or frees it when the list is full.
 * idleMutex_ guards that list; curl guards the shared caches itself through the lock callbacks,
 * with one mutex for each kind of data.
 */
#include "Platform/Net/CurlHandlePool.h"

#include "Platform/Net/CurlGlobal.h"

namespace platform::detail {
namespace {
// As many as the background pool has threads: enough idle handles for every transfer that can
// run at once to find warm connections.
constexpr std::size_t kMaxIdleHandles = 8;
}  // namespace

CurlHandlePool::CurlHandlePool() {
  ensureCurlInitialized();
  share_ = curl_share_init();
  if (!share_) return;
  curl_share_setopt(share_, CURLSHOPT_LOCKFUNC, &CurlHandlePool::lock);
  curl_share_setopt(share_, CURLSHOPT_UNLOCKFUNC, &CurlHandlePool::unlock);
  curl_share_setopt(share_, CURLSHOPT_USERDATA, this);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
}

CurlHandlePool::~CurlHandlePool() {
  // Easy handles go before the share, which curl will not free while a handle still uses it; lent
  // handles must therefore be back by now.
  for (CURL* handle : idle_) curl_easy_cleanup(handle);
  if (share_) curl_share_cleanup(share_);
}

void CurlHandlePool::lock(CURL*, curl_lock_data data, curl_lock_access, void* pool) {
  static_cast<CurlHandlePool*>(pool)->shareLocks_.at(data).lock();
}

void CurlHandlePool::unlock(CURL*, curl_lock_data data, void* pool) {
  static_cast<CurlHandlePool*>(pool)->shareLocks_.at(data).unlock();
}

CURL* CurlHandlePool::acquire() {
  CURL* handle = nullptr;
  {
    std::lock_guard lock(idleMutex_);
    if (!idle_.empty()) {
      // The handle returned last goes out first, as its connections are the likeliest to be still
      // open.
      handle = idle_.back();
      idle_.pop_back();
    }
  }
  if (handle) {
    curl_easy_reset(handle);  // keeps its live connections
  } else {
    handle = curl_easy_init();
    if (!handle) return nullptr;
  }
  if (share_) curl_easy_setopt(handle, CURLOPT_SHARE, share_);
  return handle;
}

void CurlHandlePool::release(CURL* handle) {
  {
    std::lock_guard lock(idleMutex_);
    if (idle_.size() < kMaxIdleHandles) {
      idle_.push_back(handle);
      return;
    }
  }
  // Runs after the lock is dropped, since closing connections can take time and would hold up
  // other threads.
  curl_easy_cleanup(handle);
}

}  // namespace platform::detail
