/*
 * Runs HTTP requests on curl handles borrowed from a pool that each session owns. send() queues
 * sendSynchronously() on the background pool; that calls transfer(), then shows the outcome to the
 * observer before the caller gets it. The shared session is built on demand from a stored
 * configuration, so configureShared() has to come before the first shared().
 */
#include "Platform/Net/URLSession.h"

#include <mutex>
#include <optional>

#include "Platform/Net/CurlHandlePool.h"
#include "Platform/Net/CurlTransfer.h"
#include "Platform/Net/URLError.h"
#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/ResetRegistry.h"

namespace platform {
namespace {
struct SharedSession {
  std::mutex mutex;
  URLSessionConfiguration configuration;
  std::shared_ptr<URLSession> session;
};

SharedSession& sharedState() {
  // Lives for the process: transfers may outlast exit. A new process opens new connections; idle
  // ones would also hold a test server's stop.
  static auto* state = ResetRegistry::keep(new SharedSession(), [](SharedSession& made) {
    std::lock_guard lock(made.mutex);
    // Once the session is dropped, configureShared() is accepted again; whoever still holds the
    // old pointer keeps that session alive.
    made.session.reset();
    made.configuration = {};
  });
  return *state;
}

// Gives the handle back to its pool however the transfer ends.
class HandleLease {
 public:
  explicit HandleLease(detail::CurlHandlePool& pool) : pool_(pool), handle_(pool.acquire()) {}
  ~HandleLease() {
    // acquire() may have given null, and then there is nothing to return.
    if (handle_) pool_.release(handle_);
  }
  HandleLease(const HandleLease&) = delete;
  HandleLease& operator=(const HandleLease&) = delete;
  CURL* get() const { return handle_; }

 private:
  detail::CurlHandlePool& pool_;
  CURL* handle_;
};
}  // namespace

std::shared_ptr<URLSession> URLSession::shared() {
  auto& state = sharedState();
  std::lock_guard lock(state.mutex);
  if (!state.session) state.session = make(state.configuration);
  return state.session;
}

bool URLSession::configureShared(URLSessionConfiguration configuration) {
  auto& state = sharedState();
  std::lock_guard lock(state.mutex);
  // The session took its own copy of the configuration when it was made, so a later change would
  // not reach it.
  if (state.session) return false;
  state.configuration = std::move(configuration);
  return true;
}

std::shared_ptr<URLSession> URLSession::make(URLSessionConfiguration configuration) {
  return std::shared_ptr<URLSession>(new URLSession(std::move(configuration)));
}

URLSession::URLSession(URLSessionConfiguration configuration)
    : configuration_(std::move(configuration)), handles_(std::make_unique<detail::CurlHandlePool>()) {}

// Defined here because the header only forward-declares CurlHandlePool, and unique_ptr needs the
// complete type to delete it.
URLSession::~URLSession() = default;

void URLSession::send(URLRequest request, Completion completion) {
  // Holding `self` keeps the session and its handle pool alive until the completion has run, even
  // if the caller drops the session.
  BackgroundPool::shared().post(TaskPriority::defaultPriority,
                                [self = shared_from_this(), request = std::move(request),
                                 completion = std::move(completion)] { completion(self->sendSynchronously(request)); });
}

Result<DataResponse> URLSession::sendSynchronously(const URLRequest& request) {
  Result<DataResponse> outcome = transfer(request);
  if (configuration_.transferObserver) configuration_.transferObserver(request, outcome);
  return outcome;
}

Result<DataResponse> URLSession::transfer(const URLRequest& request) {
  HandleLease handle(*handles_);
  if (!handle.get()) return makeURLError(kNSURLErrorUnknown, request.url.host());
  return detail::performTransfer(handle.get(), request, configuration_);
}

}  // namespace platform
