#include "examples/demo/StopSignalCleanup.h"

#include <pthread.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

namespace demo::StopSignalCleanup {
namespace {

constexpr int kRemovalPasses = 40;
constexpr int kAbsentChecks = 3;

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
  // Held until the process ends: the demo, failing on what is being removed, must not end first
  // with a status of its own.
  state().mutex.lock();
  // The SDK's threads may still be writing in it: a file made during or just after a pass brings
  // its folder back, so pass again until the folder has stayed away for a few moments.
  std::error_code ignored;
  int absentChecks = 0;
  for (int pass = 0; state().directory && pass < kRemovalPasses && absentChecks < kAbsentChecks; ++pass) {
    if (std::filesystem::exists(*state().directory, ignored)) {
      absentChecks = 0;
      std::filesystem::remove_all(*state().directory, ignored);
    } else {
      ++absentChecks;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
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

void removeOnStop(std::filesystem::path directory) {
  std::lock_guard lock(state().mutex);
  state().directory = std::move(directory);
}

void forget() {
  std::lock_guard lock(state().mutex);
  state().directory.reset();
}

}  // namespace demo::StopSignalCleanup
