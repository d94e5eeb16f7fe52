#include "examples/demo/StopSignalCleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace demo::StopSignalCleanup {
namespace {

struct State {
  std::mutex mutex;
  std::optional<std::filesystem::path> directory;
  int remover = -1;  // the pipe to the remover: this end is written once, at a stop signal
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

// The remover's whole life: what to remove arrives at a stop signal; the end of the pipe comes when
// every process holding its other end is gone, and with them every thread that could still write in
// the directory. It keeps the demo's output open until then, so whoever reads that output to its end
// finds the directory gone.
[[noreturn]] void removeOnceEveryWriterIsGone(int input) {
  // A Ctrl-C reaches the whole process group, this process too.
  std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, SIG_IGN);
  std::string directory;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(input, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    directory.append(buffer, static_cast<std::size_t>(got));
  }
  if (!directory.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  ::_exit(0);
}

void tellTheRemover(const std::filesystem::path& directory) {
  const std::string text = directory.string();
  std::size_t written = 0;
  while (state().remover >= 0 && written < text.size()) {
    const ssize_t count = ::write(state().remover, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // no remover: this process's own removal is all there is
    written += static_cast<std::size_t>(count);
  }
}

[[noreturn]] void waitAndClean() {
  const sigset_t signals = stopSignals();
  int received = 0;
  while (sigwait(&signals, &received) != 0) {
  }
  // Held until the process ends: the demo, failing on what is being removed, must not end first
  // with a status of its own.
  state().mutex.lock();
  if (state().directory) {
    tellTheRemover(*state().directory);
    // Most of it now, before a calling shell shows its prompt; what the SDK's threads make
    // meanwhile goes with the remover's pass.
    std::error_code ignored;
    std::filesystem::remove_all(*state().directory, ignored);
  }
  std::fflush(nullptr);
  // Ends by the same signal, so that a calling shell sees what stopped it.
  std::signal(received, SIG_DFL);
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  std::raise(received);
  std::_Exit(128 + received);
}

void startRemover() {
  int ends[2];
  if (::pipe(ends) != 0) return;
  // The reading end stays in the remover alone; the writing end is inherited by the relaunched demo,
  // which works in the same directory, so the remover waits for it too.
  (void)::fcntl(ends[0], F_SETFD, FD_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ends[1]);
    removeOnceEveryWriterIsGone(ends[0]);
  }
  ::close(ends[0]);
  if (pid < 0) {
    ::close(ends[1]);
    return;
  }
  state().remover = ends[1];
}

}  // namespace

void start() {
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  startRemover();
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
