#include "examples/demo/StopSignalCleanup.h"

#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

namespace demo::StopSignalCleanup {
namespace {

struct State {
  std::mutex mutex;
  std::optional<std::filesystem::path> directory;
};

State& state() {
  static auto* shared = new State();  // the waiting thread uses it until the process ends
  return *shared;
}

sigset_t stopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

[[noreturn]] void waitAndClean() {
  const sigset_t signals = stopSignals();
  int received = 0;
  while (sigwait(&signals, &received) != 0) {
  }
  {
    std::lock_guard lock(state().mutex);
    std::error_code ignored;
    if (state().directory) std::filesystem::remove_all(*state().directory, ignored);
  }
  std::fflush(nullptr);
  // Ends by the same signal, so that a calling shell sees what stopped it.
  std::signal(received, SIG_DFL);
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  std::raise(received);
  std::_Exit(128 + received);
}

}  // namespace

void start() {
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread(waitAndClean).detach();
}

void removeOnStop(std::optional<std::filesystem::path> directory) {
  std::lock_guard lock(state().mutex);
  state().directory = std::move(directory);
}

}  // namespace demo::StopSignalCleanup
