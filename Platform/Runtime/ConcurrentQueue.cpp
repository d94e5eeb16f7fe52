/*
 * Lets reads run side by side on their callers' threads while writes run one at a time.
 * `asyncBarrier` queues a write and posts a single `drain` to the pool; `sync` notes how many
 * writes were submitted before it and waits for that many to finish. Each side signals its end on
 * `changed`, which the other waits on.
 */
#include "Platform/Runtime/ConcurrentQueue.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/ThreadContext.h"

namespace platform {

struct ConcurrentQueue::State : std::enable_shared_from_this<ConcurrentQueue::State> {
  std::string label;
  TaskPriority priority;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Task> barriers;
  uint64_t submittedBarriers = 0;
  uint64_t finishedBarriers = 0;
  int activeReaders = 0;
  bool barrierRunning = false;
  bool scheduled = false;

  // Runs the oldest barrier once no reader is inside. Called on the pool, or inline by a reader
  // under a manual environment.
  void runOneBarrierLocked(std::unique_lock<std::mutex>& lock) {
    changed.wait(lock, [&] { return activeReaders == 0; });
    Task write = std::move(barriers.front());
    barriers.pop_front();
    barrierRunning = true;
    lock.unlock();
    write();
    // Destroys the captures while unlocked, so their destructors may submit another barrier, and
    // before this one counts as finished.
    write = nullptr;
    lock.lock();
    barrierRunning = false;
    ++finishedBarriers;
    changed.notify_all();
  }

  void drain() {
    std::unique_lock lock(mutex);
    while (!barriers.empty()) runOneBarrierLocked(lock);
    scheduled = false;
  }
};

ConcurrentQueue::ConcurrentQueue(std::string label, TaskPriority priority) : state_(std::make_shared<State>()) {
  state_->label = std::move(label);
  state_->priority = priority;
}

ConcurrentQueue::~ConcurrentQueue() = default;

const std::string& ConcurrentQueue::label() const { return state_->label; }

void ConcurrentQueue::asyncBarrier(Task write) {
  State& s = *state_;
  std::lock_guard lock(s.mutex);
  s.barriers.push_back(std::move(write));
  ++s.submittedBarriers;
  if (!s.scheduled) {
    s.scheduled = true;
    // The captured state outlives the queue object if barriers are still pending when it is
    // destroyed.
    BackgroundPool::shared().post(s.priority, [self = state_] { self->drain(); });
  }
}

void ConcurrentQueue::sync(const std::function<void()>& read) {
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  const uint64_t mustFinish = s.submittedBarriers;
  if (BackgroundPool::shared().isManual()) {
    while (s.finishedBarriers < mustFinish) {
      detail::ScopedPoolWork poolWork;
      s.runOneBarrierLocked(lock);
    }
  } else {
    // With 3 barriers submitted and 1 finished, this read waits for 2 more. One submitted later
    // does not raise the target, but while it runs it still holds the read back.
    s.changed.wait(lock, [&] { return s.finishedBarriers >= mustFinish && !s.barrierRunning; });
  }
  // Counted before unlocking, so no barrier can start between the wait and the read; `Leave` takes
  // it back even if the read throws.
  ++s.activeReaders;
  lock.unlock();
  struct Leave {
    State& s;
    ~Leave() {
      std::lock_guard relock(s.mutex);
      --s.activeReaders;
      s.changed.notify_all();
    }
  } leave{s};
  read();
}

}  // namespace platform
