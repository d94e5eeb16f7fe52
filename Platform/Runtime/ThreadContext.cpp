#include "Platform/Runtime/ThreadContext.h"

#include <atomic>

#include "Platform/Runtime/MainRunLoop.h"

namespace platform::detail {
namespace {
// Static initialisation runs on the process's first thread, which is the main thread until a run
// loop is run elsewhere.
std::atomic<std::thread::id> boundMainThread{std::this_thread::get_id()};
thread_local bool poolWork = false;
}  // namespace

std::thread::id mainThreadId() { return boundMainThread.load(std::memory_order_acquire); }
void bindMainThread(std::thread::id id) { boundMainThread.store(id, std::memory_order_release); }
bool runningPoolWork() { return poolWork; }

ScopedPoolWork::ScopedPoolWork() : previous_(poolWork) { poolWork = true; }
ScopedPoolWork::~ScopedPoolWork() { poolWork = previous_; }

}  // namespace platform::detail

namespace platform {
bool isMainThread() { return std::this_thread::get_id() == detail::mainThreadId() && !detail::runningPoolWork(); }
}  // namespace platform
