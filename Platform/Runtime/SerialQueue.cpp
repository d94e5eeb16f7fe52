#include "Platform/Runtime/SerialQueue.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "Platform/Runtime/BackgroundPool.h"
#include "Platform/Runtime/ThreadContext.h"

namespace platform {

namespace {
struct Gate {
  bool granted = false;
};
struct Item {
  Task task;
  std::shared_ptr<Gate> gate;  // set for a sync() waiting its turn
};
}  // namespace

struct SerialQueue::State : std::enable_shared_from_this<SerialQueue::State> {
  std::string label;
  TaskPriority priority;
  std::mutex mutex;
  std::condition_variable turn;
  std::deque<Item> items;
  bool scheduled = false;  // a drain job is posted, running, or has handed the queue to a sync()
  std::thread::id owner;   // thread running a block of this queue

  void scheduleDrainLocked() {
    scheduled = true;
    postDrain();
  }

  // With `scheduled` already set; the mutex need not be held.
  void postDrain() {
    BackgroundPool::shared().post(priority, [self = shared_from_this()] { self->drain(); });
  }

  void drain() {
    std::unique_lock lock(mutex);
    for (;;) {
      if (items.empty()) {
        scheduled = false;
        return;
      }
      Item item = std::move(items.front());
      items.pop_front();
      if (item.gate) {
        // The queue passes to the waiting sync(); it reschedules when it is done.
        item.gate->granted = true;
        turn.notify_all();
        return;
      }
      owner = std::this_thread::get_id();
      lock.unlock();
      item.task();
      item.task = nullptr;
      lock.lock();
      owner = {};
    }
  }

  void releaseAfterSyncLocked() {
    owner = {};
    if (!items.empty()) {
      scheduleDrainLocked();
    } else {
      scheduled = false;
    }
  }
};

SerialQueue::SerialQueue(std::string label, TaskPriority priority) : state_(std::make_shared<State>()) {
  state_->label = std::move(label);
  state_->priority = priority;
}

SerialQueue::~SerialQueue() = default;  // queued blocks still run: the drain job owns the state

const std::string& SerialQueue::label() const { return state_->label; }
TaskPriority SerialQueue::priority() const { return state_->priority; }

void SerialQueue::async(Task task) {
  {
    std::lock_guard lock(state_->mutex);
    state_->items.push_back(Item{std::move(task), nullptr});
    if (state_->scheduled) return;
    state_->scheduled = true;
  }
  // Posted after unlocking, so the drain does not start by waiting for this thread's lock.
  state_->postDrain();
}

bool SerialQueue::isCurrent() const {
  std::lock_guard lock(state_->mutex);
  return state_->owner == std::this_thread::get_id();
}

void SerialQueue::sync(const std::function<void()>& block) {
  State& s = *state_;
  std::unique_lock lock(s.mutex);
  if (s.owner == std::this_thread::get_id()) {
    std::fprintf(stderr, "SerialQueue %s: sync() called from its own work\n", s.label.c_str());
    std::abort();
  }
  if (BackgroundPool::shared().isManual()) {
    // One thread drives everything: run the earlier blocks here, then this one. A drain job
    // already posted finds the queue empty and clears `scheduled`.
    while (!s.items.empty()) {
      Item item = std::move(s.items.front());
      s.items.pop_front();
      s.owner = std::this_thread::get_id();
      lock.unlock();
      {
        detail::ScopedPoolWork poolWork;
        item.task();
        item.task = nullptr;
      }
      lock.lock();
      s.owner = {};
    }
    s.owner = std::this_thread::get_id();
    lock.unlock();
    block();
    lock.lock();
    s.owner = {};
    return;
  }
  if (!s.scheduled && s.items.empty()) {
    s.scheduled = true;
  } else {
    auto gate = std::make_shared<Gate>();
    s.items.push_back(Item{nullptr, gate});
    if (!s.scheduled) s.scheduleDrainLocked();
    s.turn.wait(lock, [&] { return gate->granted; });
  }
  s.owner = std::this_thread::get_id();
  lock.unlock();
  struct Release {
    State& s;
    ~Release() {
      std::lock_guard relock(s.mutex);
      s.releaseAfterSyncLocked();
    }
  } release{s};
  block();
}

}  // namespace platform
